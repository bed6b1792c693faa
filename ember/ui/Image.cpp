#include "ember/ui/Image.h"

#include "ember/math/Mathf.h"
#include "ember/reflect/ContentRules.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type) {
    type.Editor("fillMethod", &Image::fillMethod_, "how the visible part grows: Horizontal, Vertical or Radial")
        .Editor("fillOrigin", &Image::fillOrigin_,
                "Start fills from the left, the bottom or clockwise from the top; End from the opposite side or the "
                "other way round")
        .Editor("fillAmount", &Image::fillAmount_, "the share of the image shown, 0 to 1")
        .Editor("cornerRadius", &Image::cornerRadius_,
                "layout units the corners are rounded by (half the side: a disc)")
        .Editor("borderWidth", &Image::borderWidth_, "layout units of the band drawn inside the outline (0: filled)");
    ContentRules::Add(type, "cornerRadius and borderWidth are at least 0", [](const Image& image, RuleReport& report) {
        if (!(image.cornerRadius_ >= 0.0f)) report.Fail("cornerRadius", "must be at least 0");
        if (!(image.borderWidth_ >= 0.0f)) report.Fail("borderWidth", "must be at least 0");
    });
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) throw std::invalid_argument("Image '" + name() + "': fill amount is NaN");
    fillAmount_ = Mathf::Clamp01(amount);
}

} // namespace ember
