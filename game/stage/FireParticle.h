// FireParticle: sits on one of the machine's fire emitters and tells whether its particles touched anything
// since the last LateUpdate, so the machine can slow down while its fire is melting.
#pragma once

#include "ember/core/Behaviour.h"

class FireParticle : public ember::Behaviour {
    EMBER_TYPE(FireParticle, ember::Behaviour)
public:
    bool Melting() const { return melting; }

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnParticleCollision(ember::GameObject& other) override;

private:
    bool melting = false;
};
