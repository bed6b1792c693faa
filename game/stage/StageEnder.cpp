/*
 * Forwards the button's call to GameManager, which does the actual change of level.
 */
#include "game/stage/StageEnder.h"

#include "game/flow/GameManager.h"

EMBER_DEFINE_TYPE(StageEnder)

void StageEnder::Describe(ember::TypeBuilder<StageEnder>& type) { type.Method("NextLevel", &StageEnder::NextLevel); }

void StageEnder::NextLevel() { Orvane::Core::GameManager::Instance()->NextLevel(); }
