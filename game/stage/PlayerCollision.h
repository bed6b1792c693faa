// PlayerCollision: picks up the bonus drops the machine drives over (tag "Drop"): each raises the machine's
// model by one level for the rest of the level.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

class Player;

class PlayerCollision : public ember::Behaviour {
    EMBER_TYPE(PlayerCollision, ember::Behaviour)
protected:
    void Awake() override;
    void OnTriggerEnter(ember::Collider& other) override;

private:
    ember::Ref<Player> player;
};
