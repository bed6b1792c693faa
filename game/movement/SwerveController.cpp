/*
 * Moves a runner forward at a steady speed while a finger's drag shifts it sideways. Update turns
 * the first touch into swerveInput, and FixedUpdate spends that value on each physics tick, so the
 * two meet only in this field. After release a coroutine eases it back to zero.
 */
#include "game/movement/SwerveController.h"

#include "ember/camera/Screen.h"
#include "ember/core/Time.h"
#include "ember/input/Input.h"
#include "ember/math/Mathf.h"
#include "game/flow/GameManager.h"

#include <cmath>

using ember::Vector3;

EMBER_DEFINE_TYPE(SwerveController)

void SwerveController::Describe(ember::TypeBuilder<SwerveController>& type) {
    EMBER_FIELD(type, Runtime, lastFingerPosX);
    EMBER_FIELD(type, Runtime, swerveAmount);
    EMBER_FIELD(type, Runtime, difference);
    EMBER_FIELD(type, Runtime, swerveInput);
    EMBER_FIELD(type, Editor, useLimitTransform,
                "whether leftLimit and rightLimit bound how far sideways the body goes");
    EMBER_FIELD(type, Editor, leftLimit, "the object whose x the body stops at on the left");
    EMBER_FIELD(type, Editor, rightLimit, "the object whose x the body stops at on the right");
    EMBER_FIELD(type, Runtime, rigidbody);
    EMBER_FIELD(type, Editor, swerveControllerConfig, "the runner's speeds and drag response");
    EMBER_FIELD(type, Runtime, velocity);
    type.NeedsBeside<ember::Rigidbody>();
}

bool SwerveController::Playing() {
    return Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::Playing;
}

void SwerveController::Start() { rigidbody = GetComponent<ember::Rigidbody>(); }

void SwerveController::Update() {
    if (Playing()) Swerve();
}

void SwerveController::FixedUpdate() {
    if (Playing()) Movement();
}

void SwerveController::Swerve() {
    if (ember::Input::touchCount() == 0) return;
    const ember::Touch& touch = ember::Input::GetTouch(0);
    switch (touch.phase) {
    case ember::TouchPhase::Moved:
    case ember::TouchPhase::Stationary: {
        const SwerveControllerConfig& config = *swerveControllerConfig;
        // A share of the screen's width, so the same drag counts alike at each resolution: 54 of
        // 1080 pixels is 0.05. With a sensitivity of 100 and a 0.02 s tick that gives 0.1, then
        // clamped to the limit.
        difference = (touch.position.x - lastFingerPosX) / static_cast<float>(ember::Screen::width());
        // The fixed tick, not this frame's time: the drag is a step per physics tick.
        swerveAmount = ember::Mathf::Clamp(difference * config.Sensitivity() * ember::Time::fixedDeltaTime(),
                                           -config.SwerveLimit(), config.SwerveLimit());
        swerveInput = Vector3::SmoothDamp(swerveInput, {swerveAmount, 0, 0}, velocity, config.Smooth(),
                                          ember::Mathf::Infinity, ember::Time::deltaTime());
        // Keeps the difference per frame, so a resting finger gives 0 and swerveInput eases back.
        lastFingerPosX = touch.position.x;
        break;
    }
    case ember::TouchPhase::Ended:
    case ember::TouchPhase::Canceled:
        inputResetCoroutine = StartCoroutine(ResetInput(swerveControllerConfig->InputResetTime()));
        break;
    case ember::TouchPhase::Began:
        // A reset still running would go on pulling the new drag's input to zero. Starting from
        // this finger's x keeps the gap between two touches from counting as a drag.
        if (inputResetCoroutine) StopCoroutine(inputResetCoroutine);
        lastFingerPosX = touch.position.x;
        swerveAmount = 0;
        swerveInput = Vector3::zero();
        break;
    }
}

void SwerveController::Movement() {
    const SwerveControllerConfig& config = *swerveControllerConfig;
    const float f = config.ForwardSpeed() * ember::Time::deltaTime();
    Vector3 s = swerveInput;
    // The sideways step is per tick, not scaled by time.
    s = s.magnitude() < config.Threshold() ? Vector3::zero() : s * config.HorizontalSpeed();
    const Vector3 forward = transform().forward();
    const Vector3 position = rigidbody->position();
    float dx = f * forward.x + s.x;
    // With the left limit at -2, a body at -1.95 and a dx of -0.1 would reach -2.05, so it stays
    // at -1.95 while y and z still advance.
    if (useLimitTransform) {
        // A step past a limit loses its whole x part, forward share included.
        if (position.x + dx < leftLimit->position().x)
            dx = 0;
        else if (position.x + dx > rightLimit->position().x)
            dx = 0;
    }
    rigidbody->MovePosition(position + Vector3(dx, f * forward.y + s.y, f * forward.z + s.z));
}

ember::Coroutine SwerveController::ResetInput(float time) {
    float t = 0;
    while (t < time) {
        t += ember::Time::deltaTime();
        // Each pass shrinks what is left by a growing share, so it falls faster than a straight
        // line: over 0.4 s in 0.1 s frames, 1 becomes 0.75, 0.375, 0.094 and 0. A time of 0 skips
        // the loop, and with it the division.
        swerveInput = Vector3::Lerp(swerveInput, Vector3::zero(), t / time);
        co_await ember::NextFrame{};
    }
    swerveInput = Vector3::zero();
}
