/*
 * Follows one finger by its id and looks for a new landing only when the stick was free at the
 * start of the call.
 */
#include "ember/input/JoystickInput.h"

namespace ember {

JoystickInput::Change JoystickInput::Process(const std::vector<Touch>& touches, const Rect& zone) {
    if (held()) {
        for (const Touch& t : touches) {
            if (t.fingerId != fingerId_) continue;
            position_ = t.position;
            // Leaves the loop for the same Release that a missing finger reaches.
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) break;
            return Change::Held;
        }
        Release();
        return Change::Lifted;
    }
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began || !zone.Contains(t.position)) continue;
        fingerId_ = t.fingerId;
        position_ = t.position;
        return Change::Landed;
    }
    return Change::None;
}

} // namespace ember
