// Upgrade: one purchasable improvement with a level that starts at 0 and rises by one per purchase. The level is
// kept in the preference store under Name (two upgrades with one Name share it) and every change is written at
// once; until the first load the asset's own authored level holds. The kinds differ only in the price of the
// next level and where the levels stop. A purchase raises onBought, when set, once the new level is stored, so
// the scene can show what this upgrade in particular bought.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEvent.h"

#include <string>

namespace Orvane::Game::Upgrade {

class Upgrade : public ember::Asset {
    EMBER_TYPE(Upgrade, ember::Asset)
public:
    std::string Name;

    int Level() const { return level; }
    // Loads the stored level (0 when absent) and writes it back, so the key exists afterwards. A stored level
    // below 0 (a damaged store) reads as 0, with a warning, so every kind can price it. One above the maximum
    // reads as the maximum, with a warning, and stays in the store as it was: another upgrade of the same Name,
    // or later content, may allow more. Without a maximum the top level is kTopLevel.
    void SetLevel();
    // Does not touch money: the caller has paid already.
    virtual void BuyUpgrade();
    virtual float GetPrice() const { return 0; }
    virtual bool IsMaxLevel() const { return false; }
    // Affordability only; the maximum level plays no part.
    bool IsBuyable() const;
    void ResetUpgrade();

protected:
    // The highest level any upgrade plays, so that the panel's next level still fits in an int.
    static constexpr int kTopLevel = 2147483646;

    // The highest level, or -1 for none.
    virtual int MaxLevel() const { return -1; }
    // At kTopLevel even an upgrade without a maximum is at its end: a level bought past it could not be kept.
    bool AtTopLevel() const { return level >= kTopLevel; }

    int level = 0;

private:
    void Store(int value);

    ember::Ref<GameEvent> onBought;
};

} // namespace Orvane::Game::Upgrade
