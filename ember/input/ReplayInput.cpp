/*
 * Leaves the snapshot untouched until the next recorded frame number comes up.
 */
#include "ember/input/ReplayInput.h"

namespace ember {

void ReplayInput::Sample(InputSnapshot& snapshot) {
    if (next_ < frames_.size() && frames_[next_].frame == frame_) snapshot = frames_[next_++].snapshot;
    ++frame_;
}

} // namespace ember
