// TextAnchor: which point of a text's box sits on the position it is drawn at. The box is as wide as the widest line
// and as tall as the lines; each line is aligned within it the same way (left, centred or right).
#pragma once

namespace ember {

enum class TextAnchor {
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
