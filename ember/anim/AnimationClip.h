// AnimationClip: named curves and events over a length of time, played by an Animation or an Animator state.
// Its length is the authored `length`, or, when that is 0, the time of its last key or event.
#pragma once

#include "ember/anim/AnimationCurve.h"
#include "ember/anim/AnimationEvent.h"
#include "ember/core/Asset.h"
#include "ember/math/Quaternion.h"

#include <string>
#include <vector>

namespace ember {

class AnimationClip : public Asset {
    EMBER_TYPE(AnimationClip, Asset)
public:
    // One thing a pose does, in the order of the curves: a curve's channel, or at the first rotation curve of an
    // object all its rotation channels at once (euler angles do not survive a round trip per axis).
    struct PoseStep {
        int target = -1; // into paths; -1: the animated object itself
        int curve = -1;  // the channel's curve; -1 for a rotation
        int rotation[3] = {-1, -1, -1}; // the curve of each euler axis, or -1
    };
    struct PathStep {
        int parent = -1; // into paths; -1: the animated object
        std::string name;
    };
    // The last rotation a step worked out: objects playing the clip in step ask for the same one.
    struct RotationMemo {
        bool set = false;
        float time = 0;
        Quaternion from;
        Quaternion to;
    };
    struct Compiled {
        // The objects the curves' paths pass through, each a child of an earlier one or of the animated object.
        std::vector<PathStep> paths;
        std::vector<PoseStep> steps;
        std::vector<RotationMemo> memos; // per step
    };

    float length() const;
    bool loop() const { return loop_; }
    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }
    Compiled& Compile() const;

private:
    float length_ = 0;
    bool loop_ = false;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
    mutable Compiled compiled_;
    mutable bool isCompiled_ = false;
};

} // namespace ember
