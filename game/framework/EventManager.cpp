/*
 * Registers the level event channel with the engine's type system, exposing no members.
 */
#include "game/framework/EventManager.h"

EMBER_DEFINE_TYPE(Orvane::Core::EventManager)

void Orvane::Core::EventManager::Describe(ember::TypeBuilder<EventManager>&) {}
