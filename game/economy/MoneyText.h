// MoneyText: the floating "+$amount" over a hit enemy (see FloatingText).
#pragma once

#include "game/pools/FloatingText.h"

class MoneyText : public FloatingText<MoneyText> {
    EMBER_TYPE(MoneyText, FloatingText<MoneyText>)
public:
    static constexpr const char* kPrefix = "+$";
};
