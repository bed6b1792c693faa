/*
 * Turns touches into a stick direction and moves the ring and knob to match. Each update drops the
 * touches that landed on UI, lets the input tracker decide whether a finger landed, held or
 * lifted, and calls the matching method. ShowAt and MoveHandleTo need both the background and the
 * handle, while ResetJoystick copes without either.
 */
#include "ember/ui/Joystick.h"

#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/input/Input.h"
#include "ember/ui/UiPointer.h"

namespace ember {

EMBER_DEFINE_TYPE(Joystick)

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    EMBER_FIELD(type, Editor, background_, "the stick's ring, shown where the finger lands");
    EMBER_FIELD(type, Editor, handle_, "the knob, following the finger within the ring");
    EMBER_FIELD(type, Editor, handleRange_, "how far the knob may go, as a share of the ring's radius");
    EMBER_FIELD(type, Editor, deadZone_,
                "the push, as a share of the ring's radius, below which the stick reads as untouched");
    EMBER_FIELD(type, Runtime, direction_);
}

void Joystick::Awake() {
    // Later joysticks leave the instance alone while the first still exists.
    if (instance_ == nullptr) instance_ = this;
}

void Joystick::Update() {
    if (!background_ || !handle_) return;
    freeTouches_.clear();
    for (const Touch& touch : Input::touches())
        if (!UiPointer::IsPointerOverUI(touch.fingerId)) freeTouches_.push_back(touch);
    const RectTransform* own = GetComponent<RectTransform>();
    const Rect zone = own ? own->screenRect()
                          : Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    switch (input_.Process(freeTouches_, zone)) {
    case JoystickInput::Change::Landed: ShowAt(input_.fingerPosition()); break;
    case JoystickInput::Change::Held: MoveHandleTo(input_.fingerPosition()); break;
    case JoystickInput::Change::Lifted: ResetJoystick(); break;
    case JoystickInput::Change::None: break;
    }
}

bool Joystick::backgroundVisible() const {
    const RectTransform* bg = background_.Get();
    return bg && bg->gameObject().activeSelf();
}

void Joystick::ShowAt(Vector2 screenPoint) {
    background_->gameObject().SetActive(true);
    // The pivot lands on the finger, while MoveHandleTo measures from the rectangle's centre; the
    // two agree when the pivot is in the middle.
    background_->SetPivotScreenPosition(screenPoint);
    direction_ = Vector2::zero();
    PlaceHandle();
}

void Joystick::MoveHandleTo(Vector2 screenPoint) {
    const Rect area = background_->screenRect();
    const float radius = area.width * 0.5f;
    // A ring without width gives no scale to divide by, so the last direction stays.
    if (radius <= 0.0f) return;
    const Vector2 offset = (screenPoint - area.center()) / radius;
    // With a ring 200 pixels wide, a finger 50 pixels right of centre gives (0.5, 0) and one 150
    // pixels right gives (1, 0). Pushes just past the dead zone keep their length; they are not
    // rescaled from 0.
    direction_ = offset.magnitude() <= deadZone_ ? Vector2::zero() : Vector2::ClampMagnitude(offset, 1.0f);
    PlaceHandle();
}

void Joystick::ResetJoystick() {
    // A reset lets go of the finger too: it must land again to take the stick back.
    input_.Release();
    direction_ = Vector2::zero();
    if (RectTransform* h = handle_.Get()) h->SetAnchoredPosition(Vector2::zero());
    if (RectTransform* bg = background_.Get()) bg->gameObject().SetActive(false);
}

void Joystick::PlaceHandle() {
    // This uses the ring's own units, not pixels, since an anchored position is in layout units: a
    // ring 200 units wide, direction (0.5, 0) and range 1 put the knob at (50, 0).
    const float radius = background_->rect().width * 0.5f;
    handle_->SetAnchoredPosition(direction_ * (radius * handleRange_));
}

} // namespace ember
