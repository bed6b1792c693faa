/*
 * Registers the fill settings with the editor and keeps amounts set from code in range.
 */
#include "ember/ui/Image.h"

#include "ember/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type) {
    type.Editor("fillMethod", &Image::fillMethod_)
        .Editor("fillOrigin", &Image::fillOrigin_)
        .Editor("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) {
    // Refused before the clamp, because comparisons with NaN are false and cannot bring it into
    // range.
    if (std::isnan(amount)) throw std::invalid_argument("Image '" + name() + "': fill amount is NaN");
    fillAmount_ = Mathf::Clamp01(amount);
}

} // namespace ember
