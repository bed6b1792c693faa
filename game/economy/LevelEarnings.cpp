#include "game/economy/LevelEarnings.h"

#include "ember/core/GameObject.h"
#include "ember/math/FloatText.h"
#include "ember/math/Mathf.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(Orvane::Game::LevelEarnings)

namespace Orvane::Game {

void LevelEarnings::Describe(ember::TypeBuilder<LevelEarnings>& type) {
    EMBER_FIELD(type, Editor, label, "the text that shows the money earned in the level");
    EMBER_FIELD(type, Runtime, started);
    EMBER_FIELD(type, Runtime, startBalance);
}

void LevelEarnings::Start() { Core::EventManager::LevelStarted.Subscribe(this, &LevelEarnings::LevelStarted); }

void LevelEarnings::OnDisable() { Core::EventManager::LevelStarted.Unsubscribe(this, &LevelEarnings::LevelStarted); }

// A scene without a wallet earns nothing; the level's start must not stumble over the count of it.
void LevelEarnings::LevelStarted() {
    const ember::Ref<PlayerEconomy> wallet = PlayerEconomy::Instance();
    started = wallet != nullptr;
    if (started) startBalance = wallet->GetMoney();
}

float LevelEarnings::Earned() const {
    const ember::Ref<PlayerEconomy> wallet = PlayerEconomy::Instance();
    return started && wallet != nullptr ? wallet->GetMoney() - startBalance : 0;
}

// Written only while on show, and only when it changes: the end screens are the place for it. In whole cents, so
// the float sums of many small payments do not show as 504.0001.
void LevelEarnings::LateUpdate() {
    if (!label->gameObject().activeInHierarchy()) return;
    const std::string shown = "+$" + ember::FloatText(ember::Mathf::Round(Earned() * 100) / 100);
    if (label->text() != shown) label->SetText(shown);
}

} // namespace Orvane::Game
