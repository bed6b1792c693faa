/*
 * Describes the light's two authored fields and guards the intensity when code sets it.
 */
#include "ember/render/Light.h"

#include <stdexcept>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(Light)

void Light::Describe(TypeBuilder<Light>& type) {
    EMBER_FIELD(type, Editor, color_, "the light's colour");
    EMBER_FIELD(type, Editor, intensity_, "how bright the light is, times its colour (0 or more)");
}

void Light::SetIntensity(float intensity) {
    // NaN fails every comparison, so the negated test refuses it too.
    if (!(intensity >= 0.0f))
        throw std::invalid_argument("Light '" + name() + "': intensity must be 0 or more, got " +
                                    std::to_string(intensity));
    intensity_ = intensity;
}

} // namespace ember
