/*
 * Registers the three control references of one upgrade's entry so that content can fill them; it
 * adds no behaviour.
 */
#include "game/economy/UpgradeButton.h"

EMBER_DEFINE_TYPE(UpgradeButton)

void UpgradeButton::Describe(ember::TypeBuilder<UpgradeButton>& type) {
    EMBER_FIELD(type, Editor, Button, "the button that buys the next level");
    EMBER_FIELD(type, Editor, LevelText, "the text that shows the next level (\"Lvl 3\", or \"MAX\")");
    EMBER_FIELD(type, Editor, PriceText, "the text that shows the next level's price, hidden at the maximum");
}
