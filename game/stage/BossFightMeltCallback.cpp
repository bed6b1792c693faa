/*
 * Forwards a call made by name from content to the stage assigned in the editor; that field must
 * be set before CallBack runs.
 */
#include "game/stage/BossFightMeltCallback.h"

#include "game/stage/StageManager.h"

EMBER_DEFINE_TYPE(BossFightMeltCallback)

void BossFightMeltCallback::Describe(ember::TypeBuilder<BossFightMeltCallback>& type) {
    EMBER_FIELD(type, Editor, stageManager,
                "the level's stage, told to show the boss-fight intro when the transition clip ends");
    type.Method("CallBack", &BossFightMeltCallback::CallBack);
}

void BossFightMeltCallback::CallBack() { stageManager->ShowBossFightIntroUI(); }
