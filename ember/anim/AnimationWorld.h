// AnimationWorld: the world's animation step (FramePhase::Animation). Enabled Animators, then enabled Animation
// players, each in the order they were enabled, advance by the frame's scaled time; events fire inside the step.
// Components that leave during the step (an event deactivating its own object) are skipped from then on.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/WorldService.h"

#include <vector>

namespace ember {

class Animation;
class Animator;

class AnimationWorld final : public WorldService, public FrameSystem {
public:
    AnimationWorld();
    ~AnimationWorld() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);

    void Run(FramePhase phase) override;

private:
    template <class T> static void Compact(std::vector<T*>& list);

    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
    bool stepping_ = false;
};

} // namespace ember
