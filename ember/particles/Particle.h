// Particle: one live particle of a ParticleSystem, in world space, as the renderer draws it.
#pragma once

#include "ember/math/Color.h"
#include "ember/math/Vector3.h"

namespace ember {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1.0f;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
};

} // namespace ember
