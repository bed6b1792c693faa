// IOController: drives the machine with the on-screen joystick, in the physics tick, while the level is
// Playing. It turns towards the stick's heading (stick up is world +z, right is +x) and always moves along its
// own heading, at a speed that grows with the stick's push; optionally every move stays on the navigation mesh.
#pragma once

#include "ember/anim/AnimatorController.h"
#include "ember/core/Asset.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/physics/Rigidbody.h"
#include "ember/ui/Joystick.h"
#include "game/movement/IOControllerConfig.h"

class IOController : public ember::Behaviour {
    EMBER_TYPE(IOController, ember::Behaviour)
public:
    void EnableSlowMode() { slowMode = true; }
    void DisableSlowMode() { slowMode = false; }

    // How far the stick is pushed: its length, or 1 for any push (0 for none) when normalized.
    static float StickMagnitude(ember::Vector2 direction, bool normalize);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Rotation();
    void Movement();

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
};
