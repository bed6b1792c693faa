#include "ember/ui/Button.h"

#include "ember/core/World.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/Graphic.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/UiPointer.h"

namespace ember {

EMBER_DEFINE_TYPE(Button)

void Button::Describe(TypeBuilder<Button>& type) {
    EMBER_FIELD(type, Editor, interactable_,
                "whether a tap presses it; while off it shows disabledColor and a tap answers onRefused");
    EMBER_FIELD(type, Editor, disabledColor_, "the tint of its graphic while it cannot be pressed");
    EMBER_FIELD(type, Editor, onClick_, "calls made when it is pressed");
    EMBER_FIELD(type, Editor, onRefused_, "calls made when it is tapped while it cannot be pressed")
        // A tap finds a button by its rectangle alone; without one it could never be pressed.
        .NeedsBeside<RectTransform>();
}

namespace {

// The one drawn on top: the highest canvas order, and of those the last made.
template <class Accept> Button* TopmostAt(Vector2 screenPoint, Accept accept) {
    const auto buttons = World::Current().FindObjectsOfType<Button>();
    Button* topmost = nullptr;
    int topOrder = 0;
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        Button* button = *it;
        if (!button->isActiveAndEnabled() || !accept(*button)) continue;
        const RectTransform* rect = button->GetComponent<RectTransform>();
        if (!rect || !rect->ContainsScreenPoint(screenPoint)) continue;
        const Canvas* canvas = button->GetComponentInParent<Canvas>();
        const int order = canvas ? canvas->sortingOrder() : 0;
        if (!topmost || order > topOrder) topmost = button, topOrder = order;
    }
    return topmost;
}

} // namespace

// Taps reach buttons only through the pointer step, so the first button on show brings it to life. The authored
// state is shown from the first frame on.
void Button::OnEnable() {
    World::Current().Service<UiPointer>();
    ShowState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ShowState();
}

void Button::ShowState() {
    if (Graphic* graphic = GetComponent<Graphic>())
        graphic->SetStateTint(interactable_ ? Color::white() : disabledColor_);
}

bool Button::Press() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    World::Current().Guard(*this, "onClick", [this] { onClick_.Invoke(); });
    return true;
}

bool Button::Refuse() {
    if (interactable_ || !isActiveAndEnabled()) return false;
    World::Current().Guard(*this, "onRefused", [this] { onRefused_.Invoke(); });
    return true;
}

Button* Button::PressableAt(Vector2 screenPoint) {
    return TopmostAt(screenPoint, [](const Button& button) { return button.interactable(); });
}

Button* Button::ShownAt(Vector2 screenPoint) {
    return TopmostAt(screenPoint, [](const Button&) { return true; });
}

} // namespace ember
