// AnimationReceiver: the intro's event lands here, starts the boss fight and hides the intro. It sits inside the
// stage controller's object and finds the controller above itself when it is created.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

class StageManager;

class AnimationReceiver : public ember::Behaviour {
    EMBER_TYPE(AnimationReceiver, ember::Behaviour)
public:
    void CallMethod();

protected:
    void Awake() override;

private:
    ember::Ref<StageManager> stageManager;
};
