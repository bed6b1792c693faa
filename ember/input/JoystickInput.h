// JoystickInput: which finger drives the floating on-screen joystick, and what it did this frame. A finger that
// lands inside the zone claims the stick; later fingers are ignored while it is held. The stick is let go when
// its finger lifts, is cancelled or is no longer reported, or when the widget resets itself (Release); a
// finger must land again to take it back. The widget turns the changes into its drawing: Landed shows the
// background there, Held moves the handle to the finger, Lifted resets it. Screen pixels, y up.
#pragma once

#include "ember/input/Touch.h"
#include "ember/math/Rect.h"
#include "ember/math/Vector2.h"

#include <vector>

namespace ember {

class JoystickInput {
public:
    enum class Change { None, Landed, Held, Lifted };

    // Once per frame, with that frame's touches.
    Change Process(const std::vector<Touch>& touches, const Rect& zone);
    void Release() { fingerId_ = kNoFinger; }

    bool held() const { return fingerId_ != kNoFinger; }
    int fingerId() const { return fingerId_; }
    // Where the finger was last seen.
    Vector2 fingerPosition() const { return position_; }

private:
    static constexpr int kNoFinger = -1;

    int fingerId_ = kNoFinger;
    Vector2 position_;
};

} // namespace ember
