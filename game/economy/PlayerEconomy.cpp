#include "game/economy/PlayerEconomy.h"

#include "ember/math/FloatText.h"
#include "ember/prefs/Prefs.h"
#include "ember/tween/Tweens.h"

EMBER_DEFINE_TYPE(Orvane::Game::PlayerEconomy)

namespace Orvane::Game {

namespace {

constexpr float kCountSeconds = 1.0f;

} // namespace

void PlayerEconomy::Describe(ember::TypeBuilder<PlayerEconomy>& type) {
    type.Editor("currencyText", &PlayerEconomy::currencyText)
        .Editor("moneyTextAnimationEnabled", &PlayerEconomy::moneyTextAnimationEnabled)
        .Editor("OnMoneyChange", &PlayerEconomy::OnMoneyChange)
        .Method("AddMoney", &PlayerEconomy::AddMoney)
        .Method("Add10Coin", &PlayerEconomy::Add10Coin)
        .Method("Add100Coin", &PlayerEconomy::Add100Coin)
        .Method("Add1000Coin", &PlayerEconomy::Add1000Coin);
}

void PlayerEconomy::Start() { SetMoneyText(); }

float PlayerEconomy::GetMoney() const { return ember::Prefs::GetFloat(CurrencyKey, 0); }

void PlayerEconomy::SetMoney(float amount) { ember::Prefs::SetFloat(CurrencyKey, amount); }

void PlayerEconomy::AddMoney(float amount) {
    const float oldMoney = GetMoney();
    SetMoney(oldMoney + amount);
    UpdateMoneyText(oldMoney);
    OnMoneyChange->Raise();
}

bool PlayerEconomy::SpendMoney(float spendAmount) {
    // Written as "enough" rather than "less than", so an amount that is not a number is refused too.
    if (!CheckEnoughMoney(spendAmount)) return false;
    const float oldMoney = GetMoney();
    SetMoney(oldMoney - spendAmount);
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
