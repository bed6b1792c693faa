// StartPrompt: sits on the start control; gone once the level has started, back when the next level's content
// has been created, so a tap on an empty screen cannot start a level twice.
#pragma once

#include "ember/core/Behaviour.h"

class StartPrompt : public ember::Behaviour {
    EMBER_TYPE(StartPrompt, ember::Behaviour)
public:
    void Show();
    void Hide();

protected:
    void Awake() override;
};
