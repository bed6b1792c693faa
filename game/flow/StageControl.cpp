/*
 * Registers the abstract stage type, which describes no fields or methods.
 */
#include "game/flow/StageControl.h"

EMBER_DEFINE_TYPE(StageControl)

void StageControl::Describe(ember::TypeBuilder<StageControl>&) {}
