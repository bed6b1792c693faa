/*
 * Sends the effect back on its first particle collision, whatever object was involved.
 */
#include "game/pools/ParticlePooled.h"

EMBER_DEFINE_TYPE(ParticlePooled)

void ParticlePooled::Describe(ember::TypeBuilder<ParticlePooled>&) {}

void ParticlePooled::OnParticleCollision(ember::GameObject&) { ReturnToPool(); }
