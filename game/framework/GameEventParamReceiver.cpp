/*
 * Registers the receiver type, which describes no members of its own.
 */
#include "game/framework/GameEventParamReceiver.h"

EMBER_DEFINE_TYPE(GameEventParamReceiver)

void GameEventParamReceiver::Describe(ember::TypeBuilder<GameEventParamReceiver>&) {}
