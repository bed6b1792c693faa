#include "game/bossfight/CrosshairLook.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/reflect/ContentRules.h"

#include <cmath>

EMBER_DEFINE_TYPE(CrosshairLook)

void CrosshairLook::Describe(ember::TypeBuilder<CrosshairLook>& type) {
    type.Editor("shootManager", &CrosshairLook::shootManager,
                "the gun whose aim decides whether the crosshair shows an enemy locked")
        .Required()
        .Editor("ink", &CrosshairLook::ink, "the crosshair's images, tinted by whether an enemy is locked")
        .Required()
        .Editor("idleColor", &CrosshairLook::idleColor, "the images' colour while no enemy is under the crosshair")
        .Editor("lockedColor", &CrosshairLook::lockedColor, "the images' colour while an enemy is under the crosshair")
        .Editor("lockedScale", &CrosshairLook::lockedScale,
                "times its own size the crosshair grows to while an enemy is locked")
        .Editor("scaleTime", &CrosshairLook::scaleTime, "seconds the crosshair takes to grow or shrink (0: at once)")
        .Runtime("locked", &CrosshairLook::locked)
        .Runtime("scale", &CrosshairLook::scale);
    ember::ContentRules::Add(type, [](const CrosshairLook& look, ember::RuleReport& report) {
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
    if (scaleTime <= 0) return Show(target);
    Show(ember::Mathf::MoveTowards(scale, target, std::abs(lockedScale - 1) / scaleTime * ember::Time::deltaTime()));
}

void CrosshairLook::Show(float value) {
    scale = value;
    transform().SetLocalScale({scale, scale, 1});
    for (const auto& image : ink) image->SetColor(locked ? lockedColor : idleColor);
}
