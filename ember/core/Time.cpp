#include "ember/core/Time.h"

#include "ember/core/ProcessState.h"

#include <stdexcept>

namespace ember {

namespace {
// Every world restarts the clocks, so only a run without one can see them left over: nothing to tell.
const bool registered = ProcessState::Register({"clocks", &Time::Reset, nullptr});
} // namespace

void Time::SetFixedDeltaTime(float seconds) {
    // The range test is negated so that NaN, which fails both comparisons, is rejected too.
    if (!(seconds >= kMinFixedDeltaTime && seconds <= kMaxFixedDeltaTime))
        throw std::invalid_argument("the fixed time step must be 0.001 to 1 seconds");
    fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0)) throw std::invalid_argument("the time scale must be 0 or more");
    timeScale_ = scale;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = time_ = unscaledTime_ = realtime_ = fixedTime_ = 0;
    fixedDeltaTime_ = 0.02;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

} // namespace ember
