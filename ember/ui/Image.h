// Image: a filled rectangle whose visible part is fillAmount (0..1) of it: horizontal fills grow from the left
// (or the right), vertical ones from the bottom (or the top), radial ones clockwise from the top (or
// counter-clockwise). A fill amount is kept within 0..1, as bars driven by ratios above 1 expect. Its corners are
// rounded by cornerRadius (a square rounded by half its side is a disc), and a borderWidth above 0 draws only a
// band that wide inside its outline (a ring); both in the units of its layout, with soft edges a pixel wide. Under
// a canvas it is drawn on the screen; under none it hangs in the world facing the camera, its layout in world
// units around the outermost RectTransform's object (a health bar over a head).
#pragma once

#include "ember/reflect/EnumNames.h"
#include "ember/ui/Graphic.h"

namespace ember {

class Image : public Graphic {
    EMBER_TYPE(Image, Graphic)
public:
    enum class FillMethod { Horizontal, Vertical, Radial };
    // Start is left, bottom or top by method; End is the opposite side or turning direction.
    enum class FillOrigin { Start, End };

    float fillAmount() const { return fillAmount_; }
    // Throws std::invalid_argument for NaN.
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    float cornerRadius() const { return cornerRadius_; }
    float borderWidth() const { return borderWidth_; }

private:
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Start;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
    float borderWidth_ = 0.0f;
};

} // namespace ember

EMBER_ENUM_NAMES(ember::Image::FillMethod, {"Horizontal", ember::Image::FillMethod::Horizontal},
                 {"Vertical", ember::Image::FillMethod::Vertical}, {"Radial", ember::Image::FillMethod::Radial});
EMBER_ENUM_NAMES(ember::Image::FillOrigin, {"Start", ember::Image::FillOrigin::Start},
                 {"End", ember::Image::FillOrigin::End});
