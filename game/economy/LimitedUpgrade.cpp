/*
 * Looks the price up in a list indexed by the current level, so prices need follow no formula.
 * Price and maximum are worked out separately: for 10, 20, 30, level 1 costs 20 and level 2 is
 * already the maximum, though GetPrice would still return 30.
 */
#include "game/economy/LimitedUpgrade.h"

#include "ember/core/ContentRules.h"

#include <cmath>
#include <limits>

EMBER_DEFINE_TYPE(LimitedUpgrade)

void LimitedUpgrade::Describe(ember::TypeBuilder<LimitedUpgrade>& type) {
    EMBER_FIELD(type, Editor, UpgradePrices, "dollars each level costs, in order; the list's length is the top level");
    ember::ContentRules::Add(type, [](const LimitedUpgrade& upgrade, ember::RuleReport& report) {
        if (upgrade.UpgradePrices.empty()) report.Fail("UpgradePrices", "must hold at least one price");
        for (size_t i = 0; i < upgrade.UpgradePrices.size(); ++i) {
            const float price = upgrade.UpgradePrices[i];
            if (!(std::isfinite(price) && price >= 0))
                report.Fail("UpgradePrices[" + std::to_string(i) + "]", "must be a finite price of at least 0");
        }
    });
}

float LimitedUpgrade::GetPrice() const {
    // The negative test comes first because the cast would turn a negative level into a huge
    // index. An empty list gives infinity at every level.
    if (level < 0 || static_cast<size_t>(level) >= UpgradePrices.size()) return std::numeric_limits<float>::infinity();
    return UpgradePrices[static_cast<size_t>(level)];
}

bool LimitedUpgrade::IsMaxLevel() const {
    // Widened so that adding 1 to a level of INT_MAX cannot overflow. An empty list counts as
    // being at the maximum from level 0.
    return static_cast<long long>(level) + 1 >= static_cast<long long>(UpgradePrices.size());
}
