/*
 * Registers the plus-prefixed floating text, leaving its field to DescribeFields.
 */
#include "game/stage/MeltText.h"

EMBER_DEFINE_TYPE(MeltText)

void MeltText::Describe(ember::TypeBuilder<MeltText>& type) {
    DescribeFields(type, "the text that shows the metal melted, as \"+12\"");
}
