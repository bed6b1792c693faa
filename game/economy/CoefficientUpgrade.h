// CoefficientUpgrade: a geometric price, startPrice times coefficient once per level bought (100, 150, 225, 337.5
// for 100 and 1.5). A maxLevel of -1 means no maximum; otherwise the maximum is reached exactly when the level
// equals it, so maxLevel M allows M purchases.
#pragma once

#include "game/economy/Upgrade.h"

class CoefficientUpgrade : public Orvane::Game::Upgrade::Upgrade {
    EMBER_TYPE(CoefficientUpgrade, Orvane::Game::Upgrade::Upgrade)
public:
    float GetPrice() const override;
    bool IsMaxLevel() const override;

protected:
    int MaxLevel() const override { return maxLevel; }

private:
    float startPrice = 0;
    float coefficient = 0;
    int maxLevel = -1;
};
