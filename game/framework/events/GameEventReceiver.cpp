/*
 * Defines the reflected base type, which adds no described fields.
 */
#include "game/framework/events/GameEventReceiver.h"

EMBER_DEFINE_TYPE(GameEventReceiver)

void GameEventReceiver::Describe(ember::TypeBuilder<GameEventReceiver>&) {}
