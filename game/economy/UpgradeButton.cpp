/*
 * Registers the three control references with the editor, where they are assigned; it adds no
 * behaviour.
 */
#include "game/economy/UpgradeButton.h"

EMBER_DEFINE_TYPE(UpgradeButton)

void UpgradeButton::Describe(ember::TypeBuilder<UpgradeButton>& type) {
    type.Editor("Button", &UpgradeButton::Button)
        .Editor("LevelText", &UpgradeButton::LevelText)
        .Editor("PriceText", &UpgradeButton::PriceText);
}
