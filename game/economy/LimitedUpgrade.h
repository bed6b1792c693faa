// LimitedUpgrade: an explicit price per level. With N prices the levels run from 0 to N - 1, so N - 1 purchases
// are charged the entries 0 to N - 2 and the last entry is never charged. A level at or past the last entry
// counts as the maximum; a level the list has no entry for costs more than any balance.
#pragma once

#include "game/economy/Upgrade.h"

#include <vector>

class LimitedUpgrade : public Orvane::Game::Upgrade::Upgrade {
    EMBER_TYPE(LimitedUpgrade, Orvane::Game::Upgrade::Upgrade)
public:
    std::vector<float> UpgradePrices;

    float GetPrice() const override;
    bool IsMaxLevel() const override;

protected:
    int MaxLevel() const override { return static_cast<int>(UpgradePrices.size()) - 1; }
};
