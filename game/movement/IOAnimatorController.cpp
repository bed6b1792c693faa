/*
 * Update passes the stick's reading to the Animator as two parameters, and only while the game is
 * Playing. The push goes through the same StickMagnitude that IOController drives by, and
 * IOController switches on normalizing here when it uses it itself, so the animation matches the
 * speed.
 */
#include "game/movement/IOAnimatorController.h"

#include "ember/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/framework/helpers/ExtensionMethods.h"
#include "game/movement/StickMagnitude.h"

using ember::Vector2;
using ember::Vector3;

EMBER_DEFINE_TYPE(IOAnimatorController)

namespace {
constexpr float kSteerDampTime = 0.2f;
} // namespace

void IOAnimatorController::Describe(ember::TypeBuilder<IOAnimatorController>& type) {
    EMBER_FIELD(type, Runtime, joystick);
    EMBER_FIELD(type, Runtime, animator);
    EMBER_FIELD(type, Runtime, normalizeJoystickInput);
    type.Method("SetNormalizedInput", &IOAnimatorController::SetNormalizedInput).NeedsBeside<ember::Animator>();
}

void IOAnimatorController::Awake() { animator = GetComponent<ember::Animator>(); }

void IOAnimatorController::Start() { joystick = ember::Joystick::Instance(); }

void IOAnimatorController::Update() {
    if (Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::Playing) MovementAnimation();
}

void IOAnimatorController::MovementAnimation() {
    const Vector2 d = joystick->Direction();
    animator->SetFloat(InputHash, StickMagnitude(d, normalizeJoystickInput));
    // A centred stick has no direction to compare, so it steers 0. Otherwise the stick's y becomes
    // world z, which puts it on the ground plane with the heading.
    const float steer =
        d.magnitude() == 0.0f ? 0.0f : ExtensionMethods::AngleDir(transform().forward(), {d.x, 0, d.y}, Vector3::up());
    animator->SetFloat(SteerHash, steer, kSteerDampTime, ember::Time::deltaTime());
}
