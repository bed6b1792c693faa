#include "game/economy/CoefficientUpgrade.h"

#include "ember/core/ContentRules.h"

#include <cmath>

EMBER_DEFINE_TYPE(CoefficientUpgrade)

void CoefficientUpgrade::Describe(ember::TypeBuilder<CoefficientUpgrade>& type) {
    EMBER_FIELD(type, Editor, startPrice, "dollars the first level costs");
    EMBER_FIELD(type, Editor, coefficient, "times the previous price each further level costs");
    EMBER_FIELD(type, Editor, maxLevel, "levels that can be bought in all (-1: no maximum)");
    ember::ContentRules::Add(type, [](const CoefficientUpgrade& upgrade, ember::RuleReport& report) {
        if (!(std::isfinite(upgrade.startPrice) && upgrade.startPrice >= 0))
            report.Fail("startPrice", "must be a finite price of at least 0");
        // Below 0 every other level would cost less than nothing, and buying it would pay the player.
        if (!(std::isfinite(upgrade.coefficient) && upgrade.coefficient >= 0))
            report.Fail("coefficient", "must be a finite number of at least 0");
        if (upgrade.maxLevel < -1) report.Fail("maxLevel", "must be -1 (no maximum) or at least 0");
    });
}

float CoefficientUpgrade::GetPrice() const {
    float price = startPrice;
    // Once the price stops changing (reaching 0 or infinity, or a coefficient of 1) the rest of the steps would
    // leave it there, and a stored level near INT_MAX would take seconds.
    for (int i = 0; i < level; ++i) {
        const float next = price * coefficient;
        if (next == price) break;
        price = next;
    }
    return price;
}

bool CoefficientUpgrade::IsMaxLevel() const { return (maxLevel != -1 && level == maxLevel) || AtTopLevel(); }
