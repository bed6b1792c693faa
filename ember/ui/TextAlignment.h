// TextAlignment: which point of a text's box sits on the point the text is placed at; every line of the box is
// aligned within it the same way (left, centred or right).
#pragma once

#include "ember/reflect/EnumNames.h"

namespace ember {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace ember

EMBER_ENUM_NAMES(ember::TextAlignment, {"UpperLeft", ember::TextAlignment::UpperLeft},
                 {"UpperCenter", ember::TextAlignment::UpperCenter}, {"UpperRight", ember::TextAlignment::UpperRight},
                 {"MiddleLeft", ember::TextAlignment::MiddleLeft}, {"MiddleCenter", ember::TextAlignment::MiddleCenter},
                 {"MiddleRight", ember::TextAlignment::MiddleRight}, {"LowerLeft", ember::TextAlignment::LowerLeft},
                 {"LowerCenter", ember::TextAlignment::LowerCenter}, {"LowerRight", ember::TextAlignment::LowerRight});
