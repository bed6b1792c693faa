#include "game/economy/UpgradeButton.h"

EMBER_DEFINE_TYPE(UpgradeButton)

void UpgradeButton::Describe(ember::TypeBuilder<UpgradeButton>& type) {
    type.Editor("Button", &UpgradeButton::Button, "the button that buys the next level")
        .Editor("LevelText", &UpgradeButton::LevelText, "the text that shows the next level (\"Lvl 3\", or \"MAX\")")
        .Editor("PriceText", &UpgradeButton::PriceText,
                "the text that shows the next level's price, hidden at the maximum");
}
