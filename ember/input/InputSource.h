// InputSource: where the frame's fingers and mouse come from (the window, a script, the autoplayer). Input asks
// its source once per frame, at the input phase, before any Update sees the touches.
#pragma once

#include "ember/input/InputSnapshot.h"

namespace ember {

class InputSource {
public:
    virtual ~InputSource() = default;
    // `snapshot` arrives holding the previous frame's report; the source leaves this frame's in it.
    virtual void Sample(InputSnapshot& snapshot) = 0;
};

} // namespace ember
