#include "game/movement/IOController.h"

#include "ember/anim/Animator.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/math/Mathf.h"
#include "ember/nav/NavMesh.h"
#include "game/flow/GameManager.h"
#include "game/movement/IOAnimatorController.h"

using ember::Quaternion;
using ember::Vector2;
using ember::Vector3;

EMBER_DEFINE_TYPE(IOController)

void IOController::Describe(ember::TypeBuilder<IOController>& type) {
    type.Editor("config", &IOController::config)
        .Runtime("joystick", &IOController::joystick)
        .Runtime("rigidbody", &IOController::rigidbody)
        .Editor("normalizeJoystickInput", &IOController::normalizeJoystickInput)
        .Editor("useAnimator", &IOController::useAnimator)
        .Editor("animatorController", &IOController::animatorController)
        .Editor("avatar", &IOController::avatar)
        .Editor("useNavmeshForBoundaries", &IOController::useNavmeshForBoundaries)
        .Editor("navMeshAgent", &IOController::navMeshAgent)
        .Editor("navMeshBoundaryCheckDistance", &IOController::navMeshBoundaryCheckDistance)
        .Runtime("slowMode", &IOController::slowMode)
        .Method("EnableSlowMode", &IOController::EnableSlowMode)
        .Method("DisableSlowMode", &IOController::DisableSlowMode)
        .NeedsBeside<ember::Rigidbody>();
}

float IOController::StickMagnitude(Vector2 direction, bool normalize) {
    if (normalize) direction = direction.magnitude() > 0.00001f ? direction / direction.magnitude() : Vector2::zero();
    return direction.magnitude();
}

void IOController::Awake() {
    rigidbody = GetComponent<ember::Rigidbody>();
    if (!useAnimator) return;
    ember::Animator& animator = gameObject().AddComponent<ember::Animator>();
    animator.SetController(animatorController.Get());
    IOAnimatorController& driver = gameObject().AddComponent<IOAnimatorController>();
    if (normalizeJoystickInput) driver.SetNormalizedInput();
}

void IOController::Start() { joystick = ember::Joystick::Instance(); }

void IOController::FixedUpdate() {
    if (Orvane::Core::GameManager::Instance()->GameState() != Orvane::Core::GameState::Playing) return;
    Rotation();
    Movement();
}

void IOController::Rotation() {
    const Vector2 d = joystick->Direction();
    if (d.magnitude() <= config->RotationThreshold()) return;
    const Quaternion target = Quaternion::Euler(0, ember::Mathf::Atan2(d.x, d.y) * ember::Mathf::Rad2Deg, 0);
    transform().SetRotation(
        Quaternion::Lerp(transform().rotation(), target, ember::Time::deltaTime() * config->RotateSpeed()));
}

void IOController::Movement() {
    const float m = StickMagnitude(joystick->Direction(), normalizeJoystickInput);
    if (m <= config->MovementThreshold()) return;
    const float factor = slowMode ? config->SpeedFactor() : 1.0f;
    const float step = ember::Time::deltaTime() * m * factor * config->ForwardSpeed();
    // Along the heading this tick's turn left, never straight towards the stick.
    Vector3 candidate = transform().position() + transform().forward() * step;
    if (useNavmeshForBoundaries) {
        ember::NavMeshHit hit;
        if (!ember::NavMesh::SamplePosition(candidate, navMeshBoundaryCheckDistance, hit)) return;
        candidate = hit.position;
    }
    rigidbody->MovePosition(candidate);
}
