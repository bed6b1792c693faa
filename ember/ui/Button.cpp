#include "ember/ui/Button.h"

#include "ember/core/World.h"
#include "ember/ui/RectTransform.h"


namespace ember {

EMBER_DEFINE_TYPE(Button)

void Button::Describe(TypeBuilder<Button>& type) {
    type.Editor("interactable", &Button::interactable_).Editor("onClick", &Button::onClick_);
}

bool Button::Press() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    World::Current().Guard(*this, "onClick", [this] { onClick_.Invoke(); });
    return true;
}

Button* Button::PressableAt(Vector2 screenPoint) {
    const auto buttons = World::Current().FindObjectsOfType<Button>();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        Button* button = *it;
        if (!button->interactable_ || !button->isActiveAndEnabled()) continue;
        const RectTransform* rect = button->GetComponent<RectTransform>();
        if (rect && rect->ContainsScreenPoint(screenPoint)) return button;
    }
    return nullptr;
}

} // namespace ember
