// Tween: a handle to one running tween (a generation-checked slot of the world's tween pool). Chained set-up
// calls on a tween that has already ended do nothing, so a stored handle can outlive its tween safely.
#pragma once

#include "ember/tween/Ease.h"
#include "ember/tween/InlineFunction.h"

#include <cstdint>
#include <utility>

namespace ember {

class Object;

using TweenCallback = InlineFunction<void()>;

class Tween {
public:
    Tween() = default;
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

    // Still running (or waiting inside its sequence).
    bool IsActive() const;
    Tween& SetEase(Ease ease);
    // The object that Tweens::Kill(target) finds this tween by; moves and UI tweens start with theirs.
    Tween& SetTarget(const Object& target);
    // After each step's value is applied, the last step included.
    template <class F> Tween& OnUpdate(F&& f) {
        if (TweenCallback* slot = Callback(false)) *slot = std::forward<F>(f);
        return *this;
    }
    // Once, after the last step's OnUpdate; never for a tween killed without completing.
    template <class F> Tween& OnComplete(F&& f) {
        if (TweenCallback* slot = Callback(true)) *slot = std::forward<F>(f);
        return *this;
    }
    // Ends the tween now; with complete, it first jumps to its end value and runs OnComplete.
    void Kill(bool complete = false);

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

private:
    TweenCallback* Callback(bool complete) const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0; // 0 never names a tween
};

} // namespace ember
