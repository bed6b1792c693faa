/*
 * Defines the reflected base type, which has no fields to describe.
 */
#include "game/framework/events/GameEventParamReceiver.h"

EMBER_DEFINE_TYPE(GameEventParamReceiver)

void GameEventParamReceiver::Describe(ember::TypeBuilder<GameEventParamReceiver>&) {}
