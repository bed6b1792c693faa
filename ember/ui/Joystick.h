// Joystick: the floating on-screen stick. The first joystick created is the scene-wide instance. Each frame a
// finger that lands in the joystick's own rectangle (not on a UI button) claims it: the background shows where it
// landed, the handle follows within handleRange of the background's radius, and a lift resets the stick.
// Direction has length at most 1 and is (0, 0) while untouched.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/input/JoystickInput.h"
#include "ember/input/Touch.h"
#include "ember/math/Vector2.h"
#include "ember/ui/RectTransform.h"

#include <vector>

namespace ember {

class Joystick : public Behaviour {
    EMBER_TYPE(Joystick, Behaviour)
public:
    // The first joystick created that still exists; null when there is none.
    static Joystick* Instance() { return instance_.Get(); }

    Vector2 Direction() const { return direction_; }
    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }

    RectTransform* background() const { return background_.Get(); }
    RectTransform* handle() const { return handle_.Get(); }
    bool backgroundVisible() const;

    // A touch begins: the background appears centred on the point, the handle in its middle.
    void ShowAt(Vector2 screenPoint);
    // The finger moved: the direction from the background's centre, scaled by its radius and clamped to length 1;
    // within the dead zone it reads (0, 0).
    void MoveHandleTo(Vector2 screenPoint);
    // Direction (0, 0), the handle back in the centre, the background hidden.
    void ResetJoystick();

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaceHandle();

    static inline Ref<Joystick> instance_;

    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    float handleRange_ = 1.0f;
    float deadZone_ = 0.0f;
    Vector2 direction_;
    JoystickInput input_;
    std::vector<Touch> freeTouches_; // this frame's touches that did not land on UI; kept to spare an allocation
};

} // namespace ember
