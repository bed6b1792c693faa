// Ease: the shape of a tween's progress over its duration, under the usual names. EaseValue maps elapsed
// fraction t in 0..1 to eased progress (0 at 0, 1 at 1; Back and Elastic overshoot in between).
#pragma once

#include "ember/reflect/EnumNames.h"

#include <cstdint>

namespace ember {

// In eases start gently and gather speed, Out eases do the reverse, and InOut eases put an In half
// before an Out half. A new enumerator also needs a case in EaseValue, which otherwise falls back
// to linear progress, and a pair in the name table below.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Input outside 0..1 yields the nearer end value. At t = 0.5, InQuad gives 0.25, OutQuad 0.75 and
// InOutQuad 0.5.
float EaseValue(Ease ease, float t);

} // namespace ember

// Pairs each enumerator with its text. The list is kept by hand, so renaming or adding an ease
// means editing it here too.
EMBER_ENUM_NAMES(
    ember::Ease, {"Linear", ember::Ease::Linear}, {"InSine", ember::Ease::InSine}, {"OutSine", ember::Ease::OutSine},
    {"InOutSine", ember::Ease::InOutSine}, {"InQuad", ember::Ease::InQuad}, {"OutQuad", ember::Ease::OutQuad},
    {"InOutQuad", ember::Ease::InOutQuad}, {"InCubic", ember::Ease::InCubic}, {"OutCubic", ember::Ease::OutCubic},
    {"InOutCubic", ember::Ease::InOutCubic}, {"InQuart", ember::Ease::InQuart}, {"OutQuart", ember::Ease::OutQuart},
    {"InOutQuart", ember::Ease::InOutQuart}, {"InQuint", ember::Ease::InQuint}, {"OutQuint", ember::Ease::OutQuint},
    {"InOutQuint", ember::Ease::InOutQuint}, {"InExpo", ember::Ease::InExpo}, {"OutExpo", ember::Ease::OutExpo},
    {"InOutExpo", ember::Ease::InOutExpo}, {"InCirc", ember::Ease::InCirc}, {"OutCirc", ember::Ease::OutCirc},
    {"InOutCirc", ember::Ease::InOutCirc}, {"InBack", ember::Ease::InBack}, {"OutBack", ember::Ease::OutBack},
    {"InOutBack", ember::Ease::InOutBack}, {"InElastic", ember::Ease::InElastic},
    {"OutElastic", ember::Ease::OutElastic}, {"InOutElastic", ember::Ease::InOutElastic},
    {"InBounce", ember::Ease::InBounce}, {"OutBounce", ember::Ease::OutBounce},
    {"InOutBounce", ember::Ease::InOutBounce});
