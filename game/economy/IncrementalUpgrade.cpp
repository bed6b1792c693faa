/*
 * Runs the upgrade panel from level events and button presses. Becoming active leads through
 * OnEnable to SetUpgrades, which reloads the levels, rewrites the texts and then sets which
 * buttons can be pressed. A purchase goes through Upgrade and ends in the same refresh, so the
 * panel has one way of being drawn.
 */
#include "game/economy/IncrementalUpgrade.h"

#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/math/FloatText.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/EventManager.h"

#include <set>
#include <string>

EMBER_DEFINE_TYPE(Orvane::Game::Upgrade::IncrementalUpgrade)

namespace Orvane::Game::Upgrade {

void IncrementalUpgrade::Describe(ember::TypeBuilder<IncrementalUpgrade>& type) {
    EMBER_FIELD(type, Editor, upgrades,
                "each upgrade of the panel with the button, level and price texts that show it");
    EMBER_FIELD(type, Editor, onUpgrade, "raised after a level of any of the panel's upgrades is bought");
    type.Method("CheckUpgradesBuyable", &IncrementalUpgrade::CheckUpgradesBuyable);
    type.Method("Upgrade", &IncrementalUpgrade::Upgrade);
    // Two entries under one store key would show and buy the same level twice.
    ember::ContentRules::Add(type, [](const IncrementalUpgrade& panel, ember::RuleReport& report) {
        std::set<std::string> names;
        for (size_t i = 0; i < panel.upgrades.size(); ++i) {
            const Orvane::Game::Upgrade::Upgrade* upgrade = panel.upgrades[i].Key.Get();
            // An insert that finds the name already present returns false, so the later entry is
            // the one reported: names A, B, A fail at upgrades[2].Key. Entries with no upgrade set
            // are skipped.
            if (upgrade && !names.insert(upgrade->Name).second)
                report.Fail("upgrades[" + std::to_string(i) + "].Key",
                            "shares the Name \"" + upgrade->Name + "\" with an earlier upgrade of the panel");
        }
    });
}

// Subscribed for good: the handlers are dropped with this object, never before.
void IncrementalUpgrade::Start() {
    // These subscriptions have to outlast OnDisable: HideUpgrades deactivates this very object,
    // and NextLevelCreated must still reach it to bring it back.
    Core::EventManager::LevelSuccessed.Subscribe(this, &IncrementalUpgrade::ResetUpgrades);
    Core::EventManager::LevelStarted.Subscribe(this, &IncrementalUpgrade::HideUpgrades);
    Core::EventManager::NextLevelCreated.Subscribe(this, &IncrementalUpgrade::ShowUpgrades);
}

void IncrementalUpgrade::OnEnable() { SetUpgrades(); }

void IncrementalUpgrade::ShowUpgrades() { gameObject().SetActive(true); }

void IncrementalUpgrade::HideUpgrades() { gameObject().SetActive(false); }

void IncrementalUpgrade::SetUpgrades() {
    for (const Pair& pair : upgrades) {
        // The level is loaded before anything reads it, as the maximum test, the text and the
        // price all depend on it.
        pair.Key->SetLevel();
        if (CheckMaxLevel(pair)) continue;
        // Shows the level on offer, not the one owned: an upgrade at level 0 reads "Lvl 1".
        pair.Value.LevelText->SetText("Lvl " + std::to_string(pair.Key->Level() + 1));
        pair.Value.PriceText->SetText("$" + ember::FloatText(pair.Key->GetPrice()));
        // Hidden at the maximum; a won level may have brought the upgrade back down since.
        pair.Value.PriceText->gameObject().SetActive(true);
    }
    CheckUpgradesBuyable();
}

void IncrementalUpgrade::CheckUpgradesBuyable() {
    for (const Pair& pair : upgrades) {
        // Skipped at the maximum, where CheckMaxLevel has just disabled the button; setting it
        // from IsBuyable could turn it on again.
        if (CheckMaxLevel(pair)) continue;
        pair.Value.Button->SetInteractable(pair.Key->IsBuyable());
    }
}

// Not a plain test: at the maximum it also puts the entry into its "MAX" look, so a caller that
// gets true has nothing left to draw.
bool IncrementalUpgrade::CheckMaxLevel(const Pair& pair) {
    if (!pair.Key->IsMaxLevel()) return false;
    pair.Value.LevelText->SetText("MAX");
    pair.Value.PriceText->gameObject().SetActive(false);
    pair.Value.Button->SetInteractable(false);
    return true;
}

void IncrementalUpgrade::Upgrade(Orvane::Game::Upgrade::Upgrade& upgrade) {
    // Payment comes first, and the price is read before BuyUpgrade changes the level it depends
    // on.
    if (!PlayerEconomy::Instance()->SpendMoney(upgrade.GetPrice())) return;
    upgrade.BuyUpgrade();
    SetUpgrades();
    // Raised last, so listeners find the level bought and the panel already refreshed.
    onUpgrade->Raise();
}

void IncrementalUpgrade::ResetUpgrades() {
    // Changes the upgrades only; the texts and buttons follow at the next SetUpgrades.
    for (const Pair& pair : upgrades) pair.Key->ResetUpgrade();
}

} // namespace Orvane::Game::Upgrade
