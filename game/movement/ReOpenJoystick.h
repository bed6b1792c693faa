// ReOpenJoystick: sits on the joystick and brings it back, centred, whenever a level's content has been
// created, so a stick hidden during the last level is there for the next one.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/ui/Joystick.h"

class ReOpenJoystick : public ember::Behaviour {
    EMBER_TYPE(ReOpenJoystick, ember::Behaviour)
public:
    void EnableObject();

protected:
    void Awake() override;

private:
    ember::Ref<ember::Joystick> joystick;
};
