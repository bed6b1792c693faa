/*
 * Keeps one upgrade's level in step between memory and the preference store. Loading, buying and
 * resetting all write through Store, which sets the field and the stored value together; only the
 * clamp at the end of SetLevel changes the field alone. Affordability is judged against the
 * wallet's balance, while taking the money stays with the caller.
 */
#include "game/economy/Upgrade.h"

#include "ember/prefs/Prefs.h"
#include "game/economy/PlayerEconomy.h"

#include <algorithm>

EMBER_DEFINE_TYPE(Orvane::Game::Upgrade::Upgrade)

namespace Orvane::Game::Upgrade {

void Upgrade::Describe(ember::TypeBuilder<Upgrade>& type) {
    EMBER_FIELD(type, Editor, Name, "the key the bought level is stored under");
    EMBER_FIELD(type, Editor, level, "the level bought until the upgrade panel reads the stored one in its place");
    EMBER_FIELD(type, Editor, onBought, "raised after a level is bought (optional)");
    type.Method("SetLevel", &Upgrade::SetLevel);
    type.Method("BuyUpgrade", &Upgrade::BuyUpgrade);
    type.Method("ResetUpgrade", &Upgrade::ResetUpgrade);
}

void Upgrade::SetLevel() {
    int stored = ember::Prefs::GetInt(Name, 0);
    if (stored < 0) {
        ember::Prefs::WarnBadValue(Name,
                                   "The stored level " + std::to_string(stored) + " of upgrade \"" + Name +
                                       "\" is below 0; reading it as 0",
                                   this);
        stored = 0;
    }
    Store(stored);
    // A kind without a maximum reports -1, which std::min would take as the limit, so it is tested
    // first. With a maximum of 5, a stored 8 plays as 5.
    const int most = MaxLevel() == -1 ? kTopLevel : std::min(MaxLevel(), kTopLevel);
    if (level > most) {
        ember::Prefs::WarnBadValue(Name,
                                   "The stored level " + std::to_string(level) + " of upgrade \"" + Name +
                                       "\" is above " + (MaxLevel() == -1 ? "the top level " : "its maximum ") +
                                       std::to_string(most) + "; reading it as " + std::to_string(most),
                                   this);
        level = most;
    }
}

void Upgrade::BuyUpgrade() {
    // Stored before the event, so a handler that reads Level() gets the new one.
    Store(level + 1);
    if (onBought) onBought->Raise();
}

bool Upgrade::IsBuyable() const { return GetPrice() <= PlayerEconomy::Instance()->GetMoney(); }

void Upgrade::ResetUpgrade() { Store(0); }

void Upgrade::Store(int value) {
    level = value;
    ember::Prefs::SetInt(Name, level);
}

} // namespace Orvane::Game::Upgrade
