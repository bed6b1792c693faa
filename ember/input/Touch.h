// Touch: one finger on the screen as this frame sees it. Positions are screen pixels, y up (0 at the bottom);
// deltaPosition is the travel since the previous frame (zero when the touch began).
#pragma once

#include "ember/input/TouchPhase.h"
#include "ember/math/Vector2.h"

namespace ember {

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace ember
