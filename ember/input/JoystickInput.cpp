#include "ember/input/JoystickInput.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ember {

void JoystickInput::SetRadius(float radius) {
    if (!(radius > 0.0f) || !std::isfinite(radius))
        throw std::invalid_argument("joystick radius must be a positive number of pixels, got " + std::to_string(radius));
    radius_ = radius;
}

void JoystickInput::SetDeadZone(float deadZone) {
    if (!(deadZone >= 0.0f && deadZone < 1.0f))
        throw std::invalid_argument("joystick dead zone must lie in [0, 1), got " + std::to_string(deadZone));
    deadZone_ = deadZone;
}

void JoystickInput::Reset() {
    fingerId_ = -1;
    backgroundVisible_ = false;
    handleOffset_ = {};
    direction_ = {};
}

void JoystickInput::Follow(Vector2 fingerPosition) {
    handleOffset_ = Vector2::ClampMagnitude(fingerPosition - centre_, radius_);
    const Vector2 stick = Vector2::ClampMagnitude(handleOffset_ / radius_, 1.0f);
    direction_ = stick.magnitude() <= deadZone_ ? Vector2::zero() : stick;
}

void JoystickInput::Process(const std::vector<Touch>& touches) {
    if (held()) {
        for (const Touch& t : touches) {
            if (t.fingerId != fingerId_) continue;
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            Follow(t.position);
            return;
        }
        Reset();
    }
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began || !zone_.Contains(t.position)) continue;
        fingerId_ = t.fingerId;
        backgroundVisible_ = true;
        centre_ = t.position;
        Follow(t.position);
        return;
    }
}

} // namespace ember
