#include "ember/ui/Image.h"

#include "ember/math/Mathf.h"
#include "ember/reflect/ContentRules.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Image)

void Image::Describe(TypeBuilder<Image>& type) {
    type.Editor("fillMethod", &Image::fillMethod_)
        .Editor("fillOrigin", &Image::fillOrigin_)
        .Editor("fillAmount", &Image::fillAmount_)
        .Editor("cornerRadius", &Image::cornerRadius_)
        .Editor("borderWidth", &Image::borderWidth_);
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
