// JoystickInput: the finger logic of the floating on-screen joystick, kept apart from its drawing. A finger that
// lands inside the zone claims the stick: the background appears centred where it landed and the handle
// follows the finger, held within `radius` of the centre. Direction is the handle's offset over the radius, so
// its length is at most 1; offsets within the dead zone read as (0, 0). Lifting or losing the finger resets
// the stick: direction zero, handle centred, background hidden. Screen pixels, y up.
#pragma once

#include "ember/input/Touch.h"
#include "ember/math/Rect.h"
#include "ember/math/Vector2.h"

#include <vector>

namespace ember {

class JoystickInput {
public:
    void SetZone(Rect zone) { zone_ = zone; }
    // Above 0; in pixels.
    void SetRadius(float radius);
    // 0 to below 1, as a fraction of the radius.
    void SetDeadZone(float deadZone);

    // Once per frame with that frame's touches.
    void Process(const std::vector<Touch>& touches);
    void Reset();

    Vector2 Direction() const { return direction_; }
    bool held() const { return fingerId_ >= 0; }
    bool backgroundVisible() const { return backgroundVisible_; }
    Vector2 backgroundPosition() const { return centre_; }
    // The handle relative to the background's centre, in pixels.
    Vector2 handleOffset() const { return handleOffset_; }
    const Rect& zone() const { return zone_; }
    float radius() const { return radius_; }

private:
    void Follow(Vector2 fingerPosition);

    Rect zone_;
    float radius_ = 100.0f;
    float deadZone_ = 0.0f;
    int fingerId_ = -1;
    bool backgroundVisible_ = false;
    Vector2 centre_;
    Vector2 handleOffset_;
    Vector2 direction_;
};

} // namespace ember
