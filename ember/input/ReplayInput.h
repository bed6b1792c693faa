// ReplayInput: a source that delivers a recorded run's reports again, frame by frame, counting frames from its first
// report. A frame without a recorded change repeats the previous report, as the recording kept only changes.
#pragma once

#include "ember/input/InputFrame.h"
#include "ember/input/InputSource.h"

#include <vector>

namespace ember {

class ReplayInput final : public InputSource {
public:
    // `frames` in rising frame order.
    explicit ReplayInput(std::vector<InputFrame> frames) : frames_(std::move(frames)) {}

    void Sample(InputSnapshot& snapshot) override;

private:
    std::vector<InputFrame> frames_;
    size_t next_ = 0;
    uint32_t frame_ = 0;
};

} // namespace ember
