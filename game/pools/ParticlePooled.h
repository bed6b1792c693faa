// ParticlePooled: the pooled bullet-hit effect; it goes back to its pool when a particle collision reaches it.
#pragma once

#include "game/pools/Poolable.h"

class ParticlePooled : public Poolable {
    EMBER_TYPE(ParticlePooled, Poolable)
protected:
    void OnParticleCollision(ember::GameObject& other) override;
};
