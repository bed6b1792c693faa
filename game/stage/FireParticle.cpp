/*
 * Holds a contact flag that a particle collision raises and LateUpdate or disabling lowers, so it
 * must be read before LateUpdate.
 */
#include "game/stage/FireParticle.h"

EMBER_DEFINE_TYPE(FireParticle)

void FireParticle::Describe(ember::TypeBuilder<FireParticle>& type) { EMBER_FIELD(type, Runtime, melting); }

void FireParticle::LateUpdate() { melting = false; }

void FireParticle::OnDisable() { melting = false; }

void FireParticle::OnParticleCollision(ember::GameObject&) { melting = true; }
