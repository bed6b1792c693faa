// BossFightMeltCallback: the transition clip's end event lands here and shows the boss-fight intro.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

class StageManager;

class BossFightMeltCallback : public ember::Behaviour {
    EMBER_TYPE(BossFightMeltCallback, ember::Behaviour)
private:
    void CallBack();

    ember::Ref<StageManager> stageManager;
};
