#include "ember/ui/Button.h"

#include "ember/core/World.h"
#include "ember/ui/RectTransform.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(Button)

void Button::Describe(TypeBuilder<Button>& type) { type.Editor("interactable", &Button::interactable_); }

int Button::AddClickListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Button::RemoveClickListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool Button::Press() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // A listener may add or remove listeners; this press runs the list as it was.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) World::Current().Guard(*this, "onClick", listener);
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
