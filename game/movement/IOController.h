// IOController: drives the machine with the on-screen joystick, in the physics tick, while the level is
// Playing. It turns towards the stick's heading (stick up is world +z, right is +x) and always moves along its
// own heading, at a speed that grows with the stick's push; optionally every move stays on the navigation mesh,
// and with a `body` footprint the machine's whole body does: a turn or a step into a wall is pushed back off it,
// and where no push helps the machine keeps its last pose.
#pragma once

#include "ember/anim/AnimatorController.h"
#include "ember/core/Asset.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/physics/Rigidbody.h"
#include "ember/ui/Joystick.h"
#include "game/movement/BodyFootprint.h"
#include "game/movement/IOControllerConfig.h"

class IOController : public ember::Behaviour {
    EMBER_TYPE(IOController, ember::Behaviour)
public:
    void EnableSlowMode() { slowMode = true; }
    void DisableSlowMode() { slowMode = false; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    static constexpr float kTurnSlice = 4.0f; // degrees

    void Rotation();
    // Where this tick's step takes the machine, into `to`; false when it does not move.
    bool Movement(ember::Vector3& to);
    // This tick's turn and step, as far as the whole body stays on the ground; false when the body stood off it
    // before the tick, and the turn is left for the plain move to take.
    bool KeepBodyOnGround(ember::Quaternion heading);
    // Turns the body from `heading` by `degrees` of yaw (ending exactly on `end` unless that is `heading`), as far
    // as it fits, pushing `at` off the walls on the way; false when it stopped short.
    bool Turn(ember::Quaternion heading, float degrees, ember::Quaternion end, ember::Vector3& at,
              ember::Quaternion& turned) const;

    ember::Ref<IOControllerConfig> config;
    ember::Ref<ember::Joystick> joystick;
    ember::Ref<ember::Rigidbody> rigidbody;
    bool normalizeJoystickInput = false;
    bool useAnimator = false;
    ember::Ref<ember::AnimatorController> animatorController;
    ember::Ref<ember::Asset> avatar; // a rig description content may name; our clips need none
    bool useNavmeshForBoundaries = false;
    ember::Ref<ember::Component> navMeshAgent; // content may name one; moves use the mesh directly
    float navMeshBoundaryCheckDistance = 0.1f;
    bool slowMode = false;
    BodyFootprint body;
    float turnAround = 0; // the way round (+1 or -1 in yaw) a blocked turn is being taken instead, or 0
};
