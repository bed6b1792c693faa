// MeltText: the floating "+metal" over a melted object (see FloatingText).
#pragma once

#include "game/pools/FloatingText.h"

class MeltText : public FloatingText<MeltText> {
    EMBER_TYPE(MeltText, FloatingText<MeltText>)
public:
    static constexpr const char* kPrefix = "+";
};
