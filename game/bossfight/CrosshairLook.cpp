/*
 * Shows through size and colour whether the gun has a target. OnEnable and LateUpdate both ask the
 * gun afresh, store the answer in locked and pass a scale to Show, which applies both. OnEnable
 * jumps to the final look, while LateUpdate eases the size.
 */
#include "game/bossfight/CrosshairLook.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <cmath>

EMBER_DEFINE_TYPE(CrosshairLook)

void CrosshairLook::Describe(ember::TypeBuilder<CrosshairLook>& type) {
    EMBER_FIELD(type, Editor, shootManager, "the gun whose aim decides whether the crosshair shows an enemy locked")
        .Required();
    EMBER_FIELD(type, Editor, ink, "the crosshair's images, tinted by whether an enemy is locked").Required();
    EMBER_FIELD(type, Editor, idleColor, "the images' colour while no enemy is under the crosshair");
    EMBER_FIELD(type, Editor, lockedColor, "the images' colour while an enemy is under the crosshair");
    EMBER_FIELD(type, Editor, lockedScale, "times its own size the crosshair grows to while an enemy is locked");
    EMBER_FIELD(type, Editor, scaleTime, "seconds the crosshair takes to grow or shrink (0: at once)");
    EMBER_FIELD(type, Runtime, locked);
    EMBER_FIELD(type, Runtime, scale);
    ember::ContentRules::Add(type, [](const CrosshairLook& look, ember::RuleReport& report) {
        // Both checks are written as a negated comparison so that a NaN fails too.
        if (!(look.lockedScale > 0)) report.Fail("lockedScale", "must be above 0");
        if (!(look.scaleTime >= 0)) report.Fail("scaleTime", "must be 0 or more");
    });
}

// A crosshair shown again starts from what the gun sees now, not from how it looked when it was put away.
void CrosshairLook::OnEnable() {
    locked = shootManager->CurrentTargetedEnemy() != nullptr;
    Show(locked ? lockedScale : 1);
}

// After every Update, so it shows what the gun aimed at in this very frame.
void CrosshairLook::LateUpdate() {
    locked = shootManager->CurrentTargetedEnemy() != nullptr;
    const float target = locked ? lockedScale : 1;
    // Also keeps the division below from meeting a zero.
    if (scaleTime <= 0) return Show(target);
    // The speed covers the whole change in scaleTime: growing to 1.2 in 0.1 s is 2 a second, or
    // 0.04 in a 0.02 s frame. The absolute value lets a lockedScale below 1 work as well.
    Show(ember::Mathf::MoveTowards(scale, target, std::abs(lockedScale - 1) / scaleTime * ember::Time::deltaTime()));
}

void CrosshairLook::Show(float value) {
    scale = value;
    transform().SetLocalScale({scale, scale, 1});
    // The colour follows locked, not the scale, so it switches at once while the size is still
    // easing. Callers must set locked first.
    for (const auto& image : ink) image->SetColor(locked ? lockedColor : idleColor);
}
