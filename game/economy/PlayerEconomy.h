// PlayerEconomy: the wallet. The balance lives only in the preference store under "Player Currency", read afresh
// at every call, so it survives restarts and nothing holds a stale copy. The label is written before the first
// frame and after every change (counted over one second when the animation is on); OnMoneyChange is raised after
// every change, once the store holds the new balance. A spend the balance cannot cover changes nothing.
#pragma once

#include "ember/core/Ref.h"
#include "ember/ui/Text.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/helpers/Singleton.h"

namespace Orvane::Game {

class PlayerEconomy : public Singleton<PlayerEconomy> {
    EMBER_TYPE(PlayerEconomy, Singleton<PlayerEconomy>)
public:
    static constexpr const char* CurrencyKey = "Player Currency";

    // A stored balance that is not a finite number reads as 0, with a warning.
    float GetMoney() const;
    // Not validated: a negative amount lowers the balance. A sum that is not a finite number changes nothing.
    void AddMoney(float amount);
    // False, with no side effect, when the balance is below the amount; an equal balance can be spent.
    bool SpendMoney(float spendAmount);
    bool CheckEnoughMoney(float amount) const;

protected:
    void Start() override;

private:
    void SetMoney(float amount);
    bool ChangeMoney(float oldMoney, float newMoney);
    void UpdateMoneyText(float oldMoney);
    void MoneyTextAnimation(float oldMoney);
    void SetMoneyText();
    // Debug buttons: each adds ten times the number in its name.
    void Add10Coin() { AddMoney(100); }
    void Add100Coin() { AddMoney(1000); }
    void Add1000Coin() { AddMoney(10000); }

    ember::Ref<ember::Text> currencyText;
    bool moneyTextAnimationEnabled = false;
    ember::Ref<GameEvent> OnMoneyChange;
};

} // namespace Orvane::Game
