/*
 * Registers the receiver type, which describes no members of its own.
 */
#include "game/framework/GameEventReceiver.h"

EMBER_DEFINE_TYPE(GameEventReceiver)

void GameEventReceiver::Describe(ember::TypeBuilder<GameEventReceiver>&) {}
