// Sequence: a tween made of tweens. Append places a tween after everything so far; Join runs it alongside the
// one added last. The sequence completes when its last member does. Members must be fresh (not yet stepped).
#pragma once

#include "ember/tween/Tween.h"

namespace ember {

class Sequence {
public:
    Sequence() = default;
    explicit Sequence(Tween tween) : tween_(tween) {}

    Sequence& Append(Tween member);
    Sequence& Join(Tween member);
    template <class F> Sequence& OnUpdate(F&& f) {
        tween_.OnUpdate(std::forward<F>(f));
        return *this;
    }
    template <class F> Sequence& OnComplete(F&& f) {
        tween_.OnComplete(std::forward<F>(f));
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        tween_.SetTarget(target);
        return *this;
    }
    bool IsActive() const { return tween_.IsActive(); }
    void Kill(bool complete = false) { tween_.Kill(complete); }
    Tween AsTween() const { return tween_; }

private:
    Tween tween_;
};

} // namespace ember
