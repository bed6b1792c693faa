/*
 * Describes the authored fields, attaches rules that check them, and answers which colour and size
 * a particle has at a given age. Both answers come from Sample and are factors on the particle's
 * start values, so an empty list yields white or 1 and leaves the particle as it was born.
 */
#include "ember/render/ParticleSystemRenderer.h"

#include "ember/core/ContentRules.h"
#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {

namespace {

// Where `age` falls between evenly spread keys: the key before it and the share of the way to the next.
template <class T> T Sample(const std::vector<T>& keys, float age, T none, T (*lerp)(T, T, float)) {
    if (keys.empty()) return none;
    if (keys.size() == 1) return keys.front();
    // With three keys and age 0.75, `at` is 1.5, so keys 1 and 2 are blended half and half.
    const float at = Mathf::Clamp01(age) * static_cast<float>(keys.size() - 1);
    // At age 1 `at` is the last index; the cap steps back one key, and a share of 1 then gives the
    // last key without reading past it.
    const auto before = std::min(static_cast<std::size_t>(at), keys.size() - 2);
    return lerp(keys[before], keys[before + 1], at - static_cast<float>(before));
}

} // namespace

EMBER_DEFINE_TYPE(ParticleSystemRenderer)

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>& type) {
    EMBER_FIELD(type, Editor, blendMode_,
                "Additive adds the particles' light (fire, sparks), Alpha lays them over what is behind (smoke)");
    EMBER_FIELD(type, Editor, colorOverLifetime_,
                "colours spread evenly from birth to death, times the start colour (none: as born)");
    EMBER_FIELD(type, Editor, sizeOverLifetime_,
                "sizes spread evenly from birth to death, times the start size (none: as born)");
    EMBER_FIELD(type, Editor, streak_, "seconds of its path each particle is drawn along as a band (0: a disc)");
    ContentRules::Add(type, [](const ParticleSystemRenderer& r, RuleReport& report) {
        // Written as a negated test so that NaN fails the rule too.
        if (!(r.streak_ >= 0.0f)) report.Fail("streak", "must be 0 or more");
        for (const float size : r.sizeOverLifetime_)
            if (!(size >= 0.0f)) report.Fail("sizeOverLifetime", "sizes must be 0 or more");
    });
}

Color ParticleSystemRenderer::ColorAt(float age) const {
    return Sample<Color>(colorOverLifetime_, age, Color::white(),
                         [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

float ParticleSystemRenderer::SizeAt(float age) const {
    return Sample<float>(sizeOverLifetime_, age, 1.0f, [](float a, float b, float t) { return Mathf::Lerp(a, b, t); });
}

} // namespace ember
