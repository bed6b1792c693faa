// Canvas: the root of a screen-space UI. Layout is authored in canvas units for a reference resolution
// (1080 x 1920, portrait) and scaled to the real screen, blending the width and height ratios in log space so a
// screen twice as large in both directions doubles everything. Its RectTransform always covers the whole screen.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Vector2.h"

namespace ember {

class Canvas : public Behaviour {
    EMBER_TYPE(Canvas, Behaviour)
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    // 0 follows the width ratio, 1 the height ratio.
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen's size in canvas units.
    Vector2 size() const;
    // Canvases draw, and take taps, in rising order: a menu on a higher one covers the game's own controls.
    // Equal orders keep the order the objects were made in.
    int sortingOrder() const { return sortingOrder_; }

private:
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    int sortingOrder_ = 0;
};

} // namespace ember
