// SwerveController: runner-style movement. The body runs forward along its heading at a constant speed while
// horizontal drags steer it sideways: the finger's travel in screen widths, scaled, clamped and smoothed, and
// faded out after the finger lifts. Optional limits bound the body's x. Acts only while the level is Playing.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Coroutine.h"
#include "ember/core/CoroutineHandle.h"
#include "ember/core/Ref.h"
#include "ember/core/Transform.h"
#include "ember/math/Vector3.h"
#include "ember/physics/Rigidbody.h"
#include "game/movement/SwerveControllerConfig.h"

class SwerveController : public ember::Behaviour {
    EMBER_TYPE(SwerveController, ember::Behaviour)
protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static bool Playing();
    void Swerve();
    void Movement();
    ember::Coroutine ResetInput(float time);

    float lastFingerPosX = 0;
    float swerveAmount = 0;
    float difference = 0;
    ember::Vector3 swerveInput;
    bool useLimitTransform = false;
    ember::Ref<ember::Transform> leftLimit;
    ember::Ref<ember::Transform> rightLimit;
    ember::Ref<ember::Rigidbody> rigidbody;
    ember::CoroutineHandle inputResetCoroutine;
    ember::Ref<SwerveControllerConfig> swerveControllerConfig;
    // Not zero: the first smoothing steps nudge y and z as well, and that drift then decays.
    ember::Vector3 velocity = ember::Vector3::one();
};
