/*
 * Prices an upgrade that grows by the same amount with each level, computed directly from the
 * current level without a stored running price. The content rules keep both amounts finite and not
 * negative, so the price never falls as levels are bought.
 */
#include "game/economy/ConstantUpgrade.h"

#include "ember/core/ContentRules.h"

#include <cmath>

EMBER_DEFINE_TYPE(ConstantUpgrade)

void ConstantUpgrade::Describe(ember::TypeBuilder<ConstantUpgrade>& type) {
    EMBER_FIELD(type, Editor, startPrice, "dollars the first level costs");
    EMBER_FIELD(type, Editor, pricePerLevel, "dollars each level bought adds to the price");
    EMBER_FIELD(type, Editor, maxLevel, "levels that can be bought in all (-1: no maximum)");
    ember::ContentRules::Add(type, [](const ConstantUpgrade& upgrade, ember::RuleReport& report) {
        // The finite test is needed beside the comparison, because infinity would pass as at least
        // 0.
        if (!(std::isfinite(upgrade.startPrice) && upgrade.startPrice >= 0))
            report.Fail("startPrice", "must be a finite price of at least 0");
        // Below 0 the price falls with every level until buying one pays the player.
        if (!(std::isfinite(upgrade.pricePerLevel) && upgrade.pricePerLevel >= 0))
            report.Fail("pricePerLevel", "must be a finite price of at least 0");
        if (upgrade.maxLevel < -1) report.Fail("maxLevel", "must be -1 (no maximum) or at least 0");
    });
}

float ConstantUpgrade::GetPrice() const { return startPrice + pricePerLevel * static_cast<float>(level); }

// The -1 test keeps "no maximum" from being compared as a level. With maxLevel 3, levels 0, 1 and
// 2 can still be bought from and level 3 cannot; with 0 nothing can be bought.
bool ConstantUpgrade::IsMaxLevel() const { return (maxLevel != -1 && level == maxLevel) || AtTopLevel(); }
