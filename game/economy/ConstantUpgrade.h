// ConstantUpgrade: a linear price, startPrice plus pricePerLevel for every level bought (50, 75, 100 for 50 and
// 25). A maxLevel of -1 means no maximum; otherwise the maximum is reached exactly when the level equals it.
#pragma once

#include "game/economy/Upgrade.h"

class ConstantUpgrade : public Orvane::Game::Upgrade::Upgrade {
    EMBER_TYPE(ConstantUpgrade, Orvane::Game::Upgrade::Upgrade)
public:
    float GetPrice() const override;
    bool IsMaxLevel() const override;

protected:
    int MaxLevel() const override { return maxLevel; }

private:
    float startPrice = 0;
    float pricePerLevel = 0;
    int maxLevel = -1;
};
