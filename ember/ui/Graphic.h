// Graphic: a drawn UI element with a tint colour; alpha is the colour's fourth channel. Drawn while enabled on an
// active object; the renderer reads the placement from the RectTransform next to it. A control on the same object
// (a greyed-out button) may tint what is drawn without touching the authored colour.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"

namespace ember {

class Graphic : public Behaviour {
    EMBER_TYPE(Graphic, Behaviour)
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    Color drawnColor() const { return color_ * stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

private:
    Color color_ = Color::white();
    Color stateTint_ = Color::white();
};

} // namespace ember
