// FireSound: the burner's loop on the machine, loud only while the fire melts something in the melting phase. It
// swells to meltingVolume over riseTime while one of the machine's emitters touches something and fades to
// silence over fallTime otherwise; outside the melting phase it fades out and stays silent. Sits next to the
// loop's AudioSource, under the Player.
#pragma once

#include "ember/audio/AudioSource.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "game/stage/Player.h"

class FireSound : public ember::Behaviour {
    EMBER_TYPE(FireSound, ember::Behaviour)
protected:
    void Awake() override;
    void Update() override;

private:
    float meltingVolume = 0.4f;
    float riseTime = 0.25f;
    float fallTime = 0.6f;
    ember::Ref<Player> player;
    ember::Ref<ember::AudioSource> source;
};
