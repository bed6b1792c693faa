// Button: a pressable UI element. A press while interactable and enabled on an active object runs onClick: the
// editor-wired calls, then the listeners code added. A failure in them is logged; the press still counts. While
// not interactable, the graphic on its object is drawn tinted by disabledColor, so a player sees it is greyed out,
// and a tap on it runs onRefused instead, so the player also sees and hears that it took nothing.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/ResponseList.h"
#include "ember/math/Color.h"
#include "ember/math/Vector2.h"

namespace ember {

class Button : public Behaviour {
    EMBER_TYPE(Button, Behaviour)
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);

    ResponseList& onClick() { return onClick_; }
    ResponseList& onRefused() { return onRefused_; }

    // Returns whether the press was taken (interactable, enabled and active).
    bool Press();
    // A tap that it does not take: runs onRefused when it is shown and not interactable; returns whether it did.
    bool Refuse();

    // The last-created pressable button whose rectangle holds the screen point (later UI draws on top), or null.
    static Button* PressableAt(Vector2 screenPoint);
    // The same for any button on show (enabled on an active object), interactable or not: a greyed-out button
    // still covers what lies beneath it.
    static Button* ShownAt(Vector2 screenPoint);

protected:
    void OnEnable() override;

private:
    void ShowState();

    bool interactable_ = true;
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    ResponseList onClick_;
    ResponseList onRefused_;
};

} // namespace ember
