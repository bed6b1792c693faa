/*
 * Registers the shared floating-text fields for money, supplying only their description.
 */
#include "game/economy/MoneyText.h"

EMBER_DEFINE_TYPE(MoneyText)

void MoneyText::Describe(ember::TypeBuilder<MoneyText>& type) {
    DescribeFields(type, "the text that shows the amount earned, as \"+$12\"");
}
