#include "game/economy/PlayerEconomy.h"

#include "ember/math/FloatText.h"
#include "ember/prefs/Prefs.h"
#include "ember/tween/Tweens.h"

#include <cmath>
#include <string>

EMBER_DEFINE_TYPE(Orvane::Game::PlayerEconomy)

namespace Orvane::Game {

namespace {

constexpr float kCountSeconds = 1.0f;

} // namespace

void PlayerEconomy::Describe(ember::TypeBuilder<PlayerEconomy>& type) {
    EMBER_FIELD(type, Editor, currencyText, "the text that shows the wallet's money");
    EMBER_FIELD(type, Editor, moneyTextAnimationEnabled,
                "whether the wallet's text counts up or down to a new amount rather than jumping");
    EMBER_FIELD(type, Editor, OnMoneyChange, "raised whenever the money changes");
    type.Method("AddMoney", &PlayerEconomy::AddMoney);
    type.Method("Add10Coin", &PlayerEconomy::Add10Coin);
    type.Method("Add100Coin", &PlayerEconomy::Add100Coin);
    type.Method("Add1000Coin", &PlayerEconomy::Add1000Coin);
}

void PlayerEconomy::Start() { SetMoneyText(); }

// No play earns a balance past the largest float, so one in the store is damage, not wealth.
float PlayerEconomy::GetMoney() const {
    const float stored = ember::Prefs::GetFloat(CurrencyKey, 0);
    if (std::isfinite(stored)) return stored;
    ember::Prefs::WarnBadValue(CurrencyKey, "The stored balance under \"" + std::string(CurrencyKey) + "\" is " +
                                                ember::FloatText(stored) + ", not a finite number; reading it as 0");
    return 0;
}

void PlayerEconomy::SetMoney(float amount) { ember::Prefs::SetFloat(CurrencyKey, amount); }

void PlayerEconomy::AddMoney(float amount) {
    const float oldMoney = GetMoney();
    ChangeMoney(oldMoney, oldMoney + amount);
}

bool PlayerEconomy::SpendMoney(float spendAmount) {
    // Written as "enough" rather than "less than", so an amount that is not a number is refused too.
    if (!CheckEnoughMoney(spendAmount)) return false;
    const float oldMoney = GetMoney();
    return ChangeMoney(oldMoney, oldMoney - spendAmount);
}

// A change past the largest float (or by an amount that is not a number) is refused like a spend the balance
// cannot cover: the store never holds a balance that play cannot earn.
bool PlayerEconomy::ChangeMoney(float oldMoney, float newMoney) {
    if (!std::isfinite(newMoney)) return false;
    SetMoney(newMoney);
    UpdateMoneyText(oldMoney);
    OnMoneyChange->Raise();
    return true;
}

bool PlayerEconomy::CheckEnoughMoney(float amount) const { return amount <= GetMoney(); }

void PlayerEconomy::UpdateMoneyText(float oldMoney) {
    if (moneyTextAnimationEnabled)
        MoneyTextAnimation(oldMoney);
    else
        SetMoneyText();
}

// A count still running when the next change comes runs on: the later one ends later, on the final balance.
void PlayerEconomy::MoneyTextAnimation(float oldMoney) {
    ember::Tweens::To([oldMoney] { return oldMoney; },
                      [this](float shown) { currencyText->SetText(ember::FloatText(shown)); }, GetMoney(),
                      kCountSeconds)
        .SetTarget(*this);
}

void PlayerEconomy::SetMoneyText() { currencyText->SetText(ember::FloatText(GetMoney())); }

} // namespace Orvane::Game
