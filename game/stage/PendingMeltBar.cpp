/*
 * Sums the metal already melted and the burnt share of what still stands, and shows the sum as a
 * fraction of the quota.
 */
#include "game/stage/PendingMeltBar.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/ui/Image.h"
#include "game/stage/Meltable.h"

EMBER_DEFINE_TYPE(PendingMeltBar)

void PendingMeltBar::Describe(ember::TypeBuilder<PendingMeltBar>& type) {
    EMBER_FIELD(type, Editor, stage, "the level's stage, whose metal melted and on its way the fill shows");
}

float PendingMeltBar::Pending() const {
    float pending = stage->MeltedAmount();
    const ember::Transform& metal = stage->MeltParent()->transform();
    for (int i = 0; i < metal.childCount(); ++i) {
        const ember::GameObject& object = metal.GetChild(i).gameObject();
        if (!object.activeSelf()) continue; // melted, and counted already
        // With 30 melted, an object of 12 metal that is 0.75 burnt adds 9, making 39; against a
        // quota of 100 the fill stands at 0.39.
        if (const auto* meltable = object.GetComponent<Meltable>())
            pending += meltable->MetalAmount() * meltable->Burnt();
    }
    return pending;
}

void PendingMeltBar::LateUpdate() {
    if (auto* fill = GetComponent<ember::Image>()) fill->SetFillAmount(Pending() / stage->MeltQuota());
}
