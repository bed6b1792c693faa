/*
 * Describes an image's fill, corner and border settings to the type system and guards the fill
 * amount set from code. The content rules reject negative radii and widths, and NaN too, because a
 * comparison with NaN is false.
 */
#include "ember/ui/Image.h"

#include "ember/core/ContentRules.h"
#include "ember/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type) {
    EMBER_FIELD(type, Editor, fillMethod_, "how the visible part grows: Horizontal, Vertical or Radial");
    EMBER_FIELD(type, Editor, fillOrigin_,
                "Start fills from the left, the bottom or clockwise from the top; End from the opposite side or the "
                "other way round");
    EMBER_FIELD(type, Editor, fillAmount_, "the share of the image shown, 0 to 1");
    EMBER_FIELD(type, Editor, cornerRadius_, "layout units the corners are rounded by (half the side: a disc)");
    EMBER_FIELD(type, Editor, borderWidth_, "layout units of the band drawn inside the outline (0: filled)");
    ContentRules::Require(type, "cornerRadius", "must be at least 0",
                          [](const Image& image) { return image.cornerRadius_ >= 0.0f; });
    ContentRules::Require(type, "borderWidth", "must be at least 0",
                          [](const Image& image) { return image.borderWidth_ >= 0.0f; });
}

// NaN is refused before clamping because it has no place in an ordered range; other values are
// pulled to the nearest end, so 1.5 is stored as 1 and -0.2 as 0.
void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) throw std::invalid_argument("Image '" + name() + "': fill amount is NaN");
    fillAmount_ = Mathf::Clamp01(amount);
}

} // namespace ember
