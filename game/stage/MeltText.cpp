#include "game/stage/MeltText.h"

EMBER_DEFINE_TYPE(MeltText)

void MeltText::Describe(ember::TypeBuilder<MeltText>&) {}
