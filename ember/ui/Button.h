// Button: a pressable UI element. A press while interactable and enabled on an active object runs the click
// listeners in the order they were added, each guarded so one failing listener does not silence the rest.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Vector2.h"

#include <functional>
#include <utility>
#include <vector>

namespace ember {

class Button : public Behaviour {
    EMBER_TYPE(Button, Behaviour)
public:
    using Listener = std::function<void()>;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    // Returns an id for RemoveClickListener.
    int AddClickListener(Listener listener);
    void RemoveClickListener(int id);
    void RemoveAllClickListeners() { listeners_.clear(); }

    // Returns whether the press was taken (interactable, enabled and active).
    bool Press();

    // The last-created pressable button whose rectangle holds the screen point (later UI draws on top), or null.
    static Button* PressableAt(Vector2 screenPoint);

private:
    bool interactable_ = true;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace ember
