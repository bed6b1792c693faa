// UpgradeButton: the controls that show and buy one upgrade of the panel.
#pragma once

#include "ember/core/Ref.h"
#include "ember/reflect/TypeMacros.h"
#include "ember/ui/Button.h"
#include "ember/ui/Text.h"

struct UpgradeButton {
    EMBER_RECORD(UpgradeButton)

    ember::Ref<ember::Button> Button;
    ember::Ref<ember::Text> LevelText;
    ember::Ref<ember::Text> PriceText;
};
