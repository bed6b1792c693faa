// AnimationClip: named curves and events over a length of time, played by an Animation or an Animator state.
// Its length is the authored `length`, or, when that is 0, the time of its last key or event.
#pragma once

#include "ember/anim/AnimationCurve.h"
#include "ember/anim/AnimationEvent.h"
#include "ember/core/Asset.h"

#include <vector>

namespace ember {

class AnimationClip : public Asset {
    EMBER_TYPE(AnimationClip, Asset)
public:
    float length() const;
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
};

} // namespace ember
