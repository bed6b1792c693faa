/*
 * Works out the canvas scale and the screen's size in canvas units from the current screen size on
 * each call, with nothing cached, so a resize counts at once.
 */
#include "ember/ui/Canvas.h"

#include "ember/camera/Screen.h"
#include "ember/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Canvas)

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    EMBER_FIELD(type, Editor, referenceResolution_, "the screen size, in canvas units, the layout is made for");
    EMBER_FIELD(type, Editor, matchWidthOrHeight_,
                "how the layout scales to the screen: 0 follows its width, 1 its height, between blends the two");
    EMBER_FIELD(type, Editor, sortingOrder_,
                "canvases draw and take taps in rising order, so a higher one covers a lower");
}

float Canvas::scaleFactor() const {
    // Guards the divisions and logarithms below; size() throws through here too.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f)
        throw std::invalid_argument("Canvas '" + name() + "': referenceResolution must be positive");
    const float logWidth = Mathf::Log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight = Mathf::Log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    // At 2160 x 960 against 1080 x 1920 the logs are 1 and -1; a match of 0.5 gives 0, so the
    // scale is 1.
    return Mathf::Exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
}

Vector2 Canvas::size() const {
    const float scale = scaleFactor();
    return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
}

} // namespace ember
