// IncrementalUpgrade: the upgrade panel shown between levels. Each button shows its upgrade's next level and
// price, can be pressed only while affordable, and buys one level. The panel hides when a level starts, shows
// (and so reloads every level from the store and rebuilds every button) once the next level is built, and sets
// its upgrades back to level 0 whenever a level is won.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "game/economy/Upgrade.h"
#include "game/economy/UpgradeButton.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/helpers/SerializableDictionary.h"

#include <vector>

namespace Orvane::Game::Upgrade {

class IncrementalUpgrade : public ember::Behaviour {
    EMBER_TYPE(IncrementalUpgrade, ember::Behaviour)
public:
    using Pair = SerializableDictionary<ember::Ref<Orvane::Game::Upgrade::Upgrade>, UpgradeButton>;

    // Processed in list order.
    std::vector<Pair> upgrades;

    void CheckUpgradesBuyable();
    // Pays the upgrade's price, buys one level, refreshes the panel, then raises onUpgrade; a refused payment
    // changes nothing.
    void Upgrade(Orvane::Game::Upgrade::Upgrade& upgrade);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void ShowUpgrades();
    void HideUpgrades();
    void SetUpgrades();
    static bool CheckMaxLevel(const Pair& pair);
    void ResetUpgrades();

    ember::Ref<GameEvent> onUpgrade;
};

} // namespace Orvane::Game::Upgrade
