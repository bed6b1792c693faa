// Light: a directional light shining along its object's forward axis.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"

namespace ember {

class Light : public Behaviour {
    EMBER_TYPE(Light, Behaviour)
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    // Throws std::invalid_argument for a negative or NaN intensity.
    void SetIntensity(float intensity);

private:
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

} // namespace ember
