/*
 * Each physics tick of play turns the transform part of the way to the stick's heading, then works
 * out a step along it. With a body footprint on the mesh, the turn just written is only a request:
 * KeepBodyOnGround replays it from the old heading in slices that fit, then adds the step.
 * Otherwise, or when the body already stood off the ground, Movement alone decides where the
 * rigidbody goes. turnAround carries a detour the long way round from one tick to the next.
 */
#include "game/movement/IOController.h"

#include "ember/anim/Animator.h"
#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/math/Mathf.h"
#include "ember/nav/NavMesh.h"
#include "game/flow/GameManager.h"
#include "game/movement/IOAnimatorController.h"
#include "game/movement/StickMagnitude.h"

#include <cmath>

using ember::Quaternion;
using ember::Vector2;
using ember::Vector3;

EMBER_DEFINE_TYPE(IOController)

void IOController::Describe(ember::TypeBuilder<IOController>& type) {
    EMBER_FIELD(type, Editor, config, "the machine's speeds and stick thresholds");
    EMBER_FIELD(type, Runtime, joystick);
    EMBER_FIELD(type, Runtime, rigidbody);
    EMBER_FIELD(type, Editor, normalizeJoystickInput,
                "whether any push of the stick past the threshold drives at full speed");
    EMBER_FIELD(type, Editor, useAnimator,
                "whether an animator with animatorController is added to the machine when it wakes");
    EMBER_FIELD(type, Editor, animatorController, "the states and clips of the added animator");
    EMBER_FIELD(type, Editor, avatar, "not read by the game: the clips need no rig description");
    EMBER_FIELD(type, Editor, useNavmeshForBoundaries, "whether the machine is kept on the level's walkable ground");
    EMBER_FIELD(type, Editor, navMeshAgent, "not read by the game: moves use the navigation mesh directly");
    EMBER_FIELD(type, Editor, navMeshBoundaryCheckDistance, "metres from a step's end searched for walkable ground");
    EMBER_FIELD(type, Runtime, slowMode);
    EMBER_FIELD(type, Editor, body,
                "the ground the machine's body covers, kept on walkable ground as it drives and turns");
    EMBER_FIELD(type, Runtime, turnAround);
    type.Method("EnableSlowMode", &IOController::EnableSlowMode);
    type.Method("DisableSlowMode", &IOController::DisableSlowMode).NeedsBeside<ember::Rigidbody>();
    ember::ContentRules::Require(type, "body", "must have a size of at least 0 across and along",
                                 [](const IOController& controller) {
                                     const Vector2 size = controller.body.Size();
                                     return size.x >= 0 && size.y >= 0;
                                 });
    // A search of no distance finds the mesh nowhere, so a machine kept on it would never move.
    ember::ContentRules::Add(type, [](const IOController& controller, ember::RuleReport& report) {
        // Written as a negated test so that a NaN distance fails too.
        if (controller.useNavmeshForBoundaries && !(controller.navMeshBoundaryCheckDistance > 0))
            report.Fail("navMeshBoundaryCheckDistance", "must be above 0 when the machine is kept on the mesh");
    });
}

void IOController::Awake() {
    rigidbody = GetComponent<ember::Rigidbody>();
    if (!useAnimator) return;
    // The Animator goes on first, because the driver's Awake looks it up on this object.
    ember::Animator& animator = gameObject().AddComponent<ember::Animator>();
    animator.SetController(animatorController.Get());
    IOAnimatorController& driver = gameObject().AddComponent<IOAnimatorController>();
    if (normalizeJoystickInput) driver.SetNormalizedInput();
}

void IOController::Start() { joystick = ember::Joystick::Instance(); }

void IOController::FixedUpdate() {
    if (Orvane::Core::GameManager::Instance()->GameState() != Orvane::Core::GameState::Playing) return;
    // Taken before Rotation overwrites the transform, since KeepBodyOnGround needs the old heading
    // to start from and to fall back to.
    const Quaternion heading = transform().rotation();
    Rotation();
    if (useNavmeshForBoundaries && body.Covers() && KeepBodyOnGround(heading)) return;
    Vector3 to;
    if (Movement(to)) rigidbody->MovePosition(to);
}

bool IOController::KeepBodyOnGround(Quaternion heading) {
    const Vector3 start = transform().position();
    const Quaternion wanted = transform().rotation();
    const float from = heading.eulerAngles().y;
    // The signed short way: from 350 to 10 degrees is +20, not -340.
    float turn = ember::Mathf::DeltaAngle(from, wanted.eulerAngles().y);
    // A turn the short way round that the ground has no room for is taken the long way round instead, until the
    // short way is that way too; so a machine nosed into a corner swings out of it rather than stick there.
    if (turn == 0 || (turn > 0) == (turnAround > 0)) turnAround = 0;
    if (turnAround != 0) turn = turnAround * std::abs(turn);
    Vector3 at = start;
    Quaternion turned = heading;
    // On a detour `wanted` lies the other way, so `heading` is passed as the end, which tells Turn
    // to stop at the plain angle instead.
    bool blocked = !Turn(heading, turn, turnAround == 0 ? wanted : heading, at, turned);
    // Only a turn that failed on its very first slice tries the other way; one that got part of
    // the way keeps what it gained. If +10 degrees is blocked at once, turnAround becomes -1 and
    // -10 is tried.
    if (blocked && turned == heading && turn != 0) {
        if (turnAround == 0) {
            turnAround = turn > 0 ? -1.0f : 1.0f;
            blocked = !Turn(heading, -turn, heading, at, turned);
        }
        // Neither way gave a single slice, so the detour is dropped and the next tick starts with
        // the short way again.
        if (turned == heading) turnAround = 0;
    }
    // Must come before Movement, which steps along the transform's forward.
    transform().SetRotation(turned);
    Vector3 to;
    if (Movement(to)) {
        // Movement measured from the transform's position, so the push gathered while turning is
        // added. Fit may spoil `to` when it fails, hence `at` takes it only on success and
        // otherwise keeps the turn's result.
        to += at - start;
        if (body.Fit(to, turned))
            at = to;
        else
            blocked = true;
    }
    // A body that stood off the ground already (placed so, or grown there) drives as the centre alone would.
    if (blocked && !body.Fits(start, heading)) {
        // Puts back the full turn from Rotation, so that the plain Movement in FixedUpdate steps
        // along it.
        turnAround = 0;
        transform().SetRotation(wanted);
        return false;
    }
    if (at != start) rigidbody->MovePosition(at);
    return true;
}

bool IOController::Turn(Quaternion heading, float degrees, Quaternion end, Vector3& at, Quaternion& turned) const {
    // In slices, each pushed off whatever it swings into, so a corner never sweeps far enough into a thin wall
    // to be pushed out on its far side.
    const float from = heading.eulerAngles().y;
    // 10 degrees make 3 slices, ending at 3.33, 6.67 and 10. A turn of 0 makes none and succeeds
    // with `at` and `turned` untouched.
    const int slices = ember::Mathf::CeilToInt(std::abs(degrees) / kTurnSlice);
    for (int slice = 1; slice <= slices; ++slice) {
        const Quaternion rotation = slice == slices && end != heading
                                        ? end
                                        : Quaternion::Euler(0, from + degrees * static_cast<float>(slice) / slices, 0);
        // Fitted on a copy, so a failed slice leaves `at` and `turned` at the last pose that
        // fitted.
        Vector3 pushed = at;
        if (!body.Fit(pushed, rotation)) return false;
        turned = rotation;
        at = pushed;
    }
    return true;
}

void IOController::Rotation() {
    const Vector2 d = joystick->Direction();
    if (d.magnitude() <= config->RotationThreshold()) return;
    // x comes first so that yaw counts from +z: stick up (0, 1) gives 0 degrees, right (1, 0)
    // gives 90.
    const Quaternion target = Quaternion::Euler(0, ember::Mathf::Atan2(d.x, d.y) * ember::Mathf::Rad2Deg, 0);
    // Takes a share of the turn that is left, so it slows as it nears the target: at RotateSpeed
    // 5, a 0.02 s tick covers a tenth.
    transform().SetRotation(
        Quaternion::Lerp(transform().rotation(), target, ember::Time::deltaTime() * config->RotateSpeed()));
}

bool IOController::Movement(Vector3& to) {
    const float m = StickMagnitude(joystick->Direction(), normalizeJoystickInput);
    if (m <= config->MovementThreshold()) return false;
    const float factor = slowMode ? config->SpeedFactor() : 1.0f;
    const float step = ember::Time::deltaTime() * m * factor * config->ForwardSpeed();
    // Along the heading this tick's turn left, never straight towards the stick.
    Vector3 candidate = transform().position() + transform().forward() * step;
    if (useNavmeshForBoundaries) {
        ember::NavMeshHit hit;
        // With no mesh in reach the step is given up and `to` stays unset; otherwise the step ends
        // on the mesh point found, height included.
        if (!ember::NavMesh::SamplePosition(candidate, navMeshBoundaryCheckDistance, hit)) return false;
        candidate = hit.position;
    }
    to = candidate;
    return true;
}
