// ParticleSystemRenderer: how the particles of the ParticleSystem on the same object look. `blendMode` Additive
// adds their light to what is behind (fire, sparks, flashes), Alpha lays them over it (smoke). The colour and size
// over lifetime are keys spread evenly from birth (first) to death (last), multiplied with the particle's own start
// colour and size; none keeps them as they started. `streak` > 0 draws each particle as a band along its path over
// that many seconds (sparks, tracers). A system without one of these draws round, blended discs.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"
#include "ember/reflect/EnumNames.h"

#include <vector>

namespace ember {

class ParticleSystemRenderer : public Behaviour {
    EMBER_TYPE(ParticleSystemRenderer, Behaviour)
public:
    enum class BlendMode { Alpha, Additive };

    BlendMode blendMode() const { return blendMode_; }
    float streak() const { return streak_; }
    // `age` runs from 0 (born) to 1 (dying).
    Color ColorAt(float age) const;
    float SizeAt(float age) const;

private:
    BlendMode blendMode_ = BlendMode::Additive;
    std::vector<Color> colorOverLifetime_;
    std::vector<float> sizeOverLifetime_;
    float streak_ = 0.0f;
};

} // namespace ember

EMBER_ENUM_NAMES(ember::ParticleSystemRenderer::BlendMode, {"Alpha", ember::ParticleSystemRenderer::BlendMode::Alpha},
                 {"Additive", ember::ParticleSystemRenderer::BlendMode::Additive});
