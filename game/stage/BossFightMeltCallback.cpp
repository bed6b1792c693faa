/*
 * Forwards a clip event to the stage manager assigned in the editor; CallBack is private but can
 * be reached by its registered name.
 */
#include "game/stage/BossFightMeltCallback.h"

#include "game/stage/StageManager.h"

EMBER_DEFINE_TYPE(BossFightMeltCallback)

void BossFightMeltCallback::Describe(ember::TypeBuilder<BossFightMeltCallback>& type) {
    type.Editor("stageManager", &BossFightMeltCallback::stageManager)
        .Method("CallBack", &BossFightMeltCallback::CallBack);
}

void BossFightMeltCallback::CallBack() { stageManager->ShowBossFightIntroUI(); }
