/*
 * Steps the listed Animators and Animations on each Run and keeps both lists usable while
 * components come and go under it. The shared flag stepping_ decides how a removal is done: during
 * Run it only blanks the slot, and Compact closes the gaps afterwards. The lists own nothing, so a
 * component must be removed before it is destroyed.
 */
#include "ember/anim/AnimationWorld.h"

#include "ember/anim/Animation.h"
#include "ember/anim/Animator.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"

#include <algorithm>

namespace ember {

AnimationWorld::AnimationWorld() { World::Current().AddSystem(FrameSystemId::Animation, *this); }

AnimationWorld::~AnimationWorld() {
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

void AnimationWorld::Add(Animator& animator) { animators_.push_back(&animator); }
void AnimationWorld::Add(Animation& animation) { animations_.push_back(&animation); }

void AnimationWorld::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Erasing during Run would move later entries down under its index, and the next one would
    // miss its step.
    if (stepping_)
        *it = nullptr;
    else
        animators_.erase(it);
}

void AnimationWorld::Remove(Animation& animation) {
    auto it = std::find(animations_.begin(), animations_.end(), &animation);
    if (it == animations_.end()) return;
    if (stepping_)
        *it = nullptr;
    else
        animations_.erase(it);
}

template <class T> void AnimationWorld::Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void AnimationWorld::Run(FramePhase) {
    const float dt = Time::deltaTime();
    stepping_ = true;
    // Indexes, not iterators: an event may enable another animated object, which joins the list.
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* animator = animators_[i]) animator->Step(dt);
    // An Animator added during this loop waits for the next Run.
    for (size_t i = 0; i < animations_.size(); ++i)
        if (Animation* animation = animations_[i]) animation->Step(dt);
    stepping_ = false;
    Compact(animators_);
    Compact(animations_);
}

} // namespace ember
