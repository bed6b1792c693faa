// Nudge: the small moves a UI element (or any object) makes to answer a tap. Pop grows it by popScale and lets it
// settle over popTime; Shake swings it side to side by shakeDistance layout units, flashing its graphic towards
// shakeTint and back, over shakeTime. Both run on unscaled time, so they answer during a pause too, and an effect
// started again starts over from where the element rests; a hidden element rests at once.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"

namespace ember {

class Nudge : public Behaviour {
    EMBER_TYPE(Nudge, Behaviour)
public:
    void Pop();
    void Shake();

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Rest();

    float popScale_ = 1.15f;
    float popTime_ = 0.25f;
    float shakeDistance_ = 18.0f;
    float shakeTime_ = 0.4f;
    Color shakeTint_ = Color::white();
    float popLeft_ = 0.0f;
    float shakeLeft_ = 0.0f;
    Vector3 restScale_ = Vector3::one();
    Vector2 restPosition_;
    Color restColor_ = Color::white();
};

} // namespace ember
