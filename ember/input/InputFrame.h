// InputFrame: a source's report together with the frame (counted from 0) it was delivered in. A recorded run keeps
// one whenever the report changes; frames in between repeat the last one.
#pragma once

#include "ember/input/InputSnapshot.h"

#include <cstdint>

namespace ember {

struct InputFrame {
    uint32_t frame = 0;
    InputSnapshot snapshot;
};

} // namespace ember
