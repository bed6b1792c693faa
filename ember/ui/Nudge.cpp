/*
 * Plays two short effects on an object by counting down a timer for each: a swell of its scale,
 * and a damped swing of its position with a colour flash. Starting an effect stores the resting
 * values and fills its timer; Update then derives each frame from those stored values, not from
 * the last frame, so errors do not build up. Changes made elsewhere to the same scale, position or
 * colour are overwritten while the effect runs.
 */
#include "ember/ui/Nudge.h"

#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/ui/Graphic.h"
#include "ember/ui/RectTransform.h"

namespace ember {

EMBER_DEFINE_TYPE(Nudge)

void Nudge::Describe(TypeBuilder<Nudge>& type) {
    EMBER_FIELD(type, Editor, popScale_, "times its size it grows to when it pops");
    EMBER_FIELD(type, Editor, popTime_, "seconds a pop takes to grow and settle");
    EMBER_FIELD(type, Editor, shakeDistance_, "layout units it swings to either side when it shakes");
    EMBER_FIELD(type, Editor, shakeTime_, "seconds a shake lasts");
    EMBER_FIELD(type, Editor, shakeTint_, "the colour its graphic flashes towards when it shakes");
    EMBER_FIELD(type, Runtime, popLeft_);
    EMBER_FIELD(type, Runtime, shakeLeft_);
    EMBER_FIELD(type, Runtime, restScale_);
    EMBER_FIELD(type, Runtime, restPosition_);
    EMBER_FIELD(type, Runtime, restColor_);
    type.Method("Pop", &Nudge::Pop);
    type.Method("Shake", &Nudge::Shake);
    ContentRules::Require(type, "popTime", "must be above 0", [](const Nudge& nudge) { return nudge.popTime_ > 0.0f; });
    ContentRules::Require(type, "shakeTime", "must be above 0",
                          [](const Nudge& nudge) { return nudge.shakeTime_ > 0.0f; });
}

void Nudge::Pop() {
    // Only an idle element is at rest; sampling the scale during a pop would make the swollen size
    // the new resting size.
    if (popLeft_ <= 0.0f) restScale_ = transform().localScale();
    popLeft_ = popTime_;
}

void Nudge::Shake() {
    if (shakeLeft_ <= 0.0f) {
        if (const auto* rect = GetComponent<RectTransform>()) restPosition_ = rect->anchoredPosition();
        if (const auto* graphic = GetComponent<Graphic>()) restColor_ = graphic->color();
    }
    shakeLeft_ = shakeTime_;
}

void Nudge::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (popLeft_ > 0.0f) {
        popLeft_ = Mathf::Max(0.0f, popLeft_ - dt);
        // Half a sine wave: 0 at the start, 1 halfway, 0 at the end. With the defaults, 0.125
        // seconds left gives 1.15 times the resting scale. The last step uses an exact 0, as the
        // sine of a rounded pi need not be 0.
        const float swell = popLeft_ > 0.0f ? Mathf::Sin(Mathf::PI * (1.0f - popLeft_ / popTime_)) : 0.0f;
        transform().SetLocalScale(restScale_ * (1.0f + (popScale_ - 1.0f) * swell));
    }
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = Mathf::Max(0.0f, shakeLeft_ - dt);
        const float left = shakeLeft_ / shakeTime_; // 1 at the start, 0 at rest
        // Three full swings that shrink linearly. With a quarter of the time gone, left is 0.75
        // and the sine is -1, so a distance of 18 puts the element 13.5 units to the left.
        const float swing = Mathf::Sin(2.0f * Mathf::PI * 3.0f * (1.0f - left)) * left;
        if (auto* rect = GetComponent<RectTransform>())
            rect->SetAnchoredPosition(restPosition_ + Vector2(shakeDistance_ * swing, 0.0f));
        if (auto* graphic = GetComponent<Graphic>()) graphic->SetColor(Color::Lerp(restColor_, shakeTint_, left));
    }
}

// Updates stop while disabled, so an effect cut short would otherwise leave the element swollen,
// shifted or tinted.
void Nudge::OnDisable() { Rest(); }

void Nudge::Rest() {
    // Only a running effect is undone; with the timer at 0 the stored values may be old and would
    // overwrite later changes.
    if (popLeft_ > 0.0f) transform().SetLocalScale(restScale_);
    if (shakeLeft_ > 0.0f) {
        if (auto* rect = GetComponent<RectTransform>()) rect->SetAnchoredPosition(restPosition_);
        if (auto* graphic = GetComponent<Graphic>()) graphic->SetColor(restColor_);
    }
    popLeft_ = shakeLeft_ = 0.0f;
}

} // namespace ember
