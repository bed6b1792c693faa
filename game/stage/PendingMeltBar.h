// PendingMeltBar: a fill behind the melted bar for the metal on its way: what has melted plus each object's metal
// times the share of its health the fire has taken. It moves the moment the fire bites, while the bar and its
// label count only what has melted.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "game/stage/StageManager.h"

class PendingMeltBar : public ember::Behaviour {
    EMBER_TYPE(PendingMeltBar, ember::Behaviour)
public:
    // The metal melted and melting, in the quota's units.
    float Pending() const;

protected:
    void LateUpdate() override;

private:
    ember::Ref<StageManager> stage;
};
