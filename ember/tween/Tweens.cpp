/*
 * Turns each tween request into a slot of the current world's pool. The starters share one path:
 * Create takes a slot for the kind, target and duration, the end value is written into it where
 * there is one, and HandleOf gives the caller a handle in place of the slot. No value moves here;
 * the pool's step does that later from the fields set here. Stopping, querying and the default
 * ease go straight to the same pool.
 */
#include "ember/tween/Tweens.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"

#include <stdexcept>
#include <string>

namespace ember {
namespace {

Tween StartMove(TweenWorld::Kind kind, Transform& transform, Vector3 endValue, float duration) {
    TweenWorld& tweens = TweenWorld::Current();
    TweenWorld::Slot& slot = tweens.Create(kind, &transform, duration);
    // The reference is still good here because pool chunks never move. Only the end is written;
    // the start is left for the first step to read.
    slot.to = endValue;
    return tweens.HandleOf(slot);
}

Tween StartJump(TweenWorld::Kind kind, Transform& transform, Vector3 endValue, float power, int count, float duration) {
    // Checked before Create, so a bad count throws without taking a slot from the pool.
    if (count < 1) throw std::invalid_argument("a jump needs at least 1 hop, got " + std::to_string(count));
    TweenWorld& tweens = TweenWorld::Current();
    TweenWorld::Slot& slot = tweens.Create(kind, &transform, duration);
    slot.to = endValue;
    slot.jumpPower = power;
    slot.jumpCount = count;
    return tweens.HandleOf(slot);
}

} // namespace

Tween Tweens::Move(Transform& transform, Vector3 endValue, float duration) {
    return StartMove(TweenWorld::Kind::Position, transform, endValue, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vector3 endValue, float duration) {
    return StartMove(TweenWorld::Kind::LocalPosition, transform, endValue, duration);
}

Tween Tweens::Jump(Transform& transform, Vector3 endValue, float power, int count, float duration) {
    return StartJump(TweenWorld::Kind::Jump, transform, endValue, power, count, duration);
}

Tween Tweens::LocalJump(Transform& transform, Vector3 endValue, float power, int count, float duration) {
    return StartJump(TweenWorld::Kind::LocalJump, transform, endValue, power, count, duration);
}

Tween Tweens::Fill(Image& image, float endValue, float duration) {
    TweenWorld& tweens = TweenWorld::Current();
    TweenWorld::Slot& slot = tweens.Create(TweenWorld::Kind::Fill, &image, duration);
    // Clamped up front so the pace fits the reachable range: a linear fill from 0 towards 1.5
    // would be full after two thirds of the duration, then stand still.
    slot.to.x = Mathf::Clamp01(endValue);
    return tweens.HandleOf(slot);
}

Tween Tweens::AnchorPos(RectTransform& rect, Vector2 endValue, float duration) {
    TweenWorld& tweens = TweenWorld::Current();
    TweenWorld::Slot& slot = tweens.Create(TweenWorld::Kind::AnchoredPosition, &rect, duration);
    slot.to = {endValue.x, endValue.y, 0};
    return tweens.HandleOf(slot);
}

Tween Tweens::ScreenMove(RectTransform& rect, Vector2 screenPoint, float duration) {
    TweenWorld& tweens = TweenWorld::Current();
    TweenWorld::Slot& slot = tweens.Create(TweenWorld::Kind::ScreenPosition, &rect, duration);
    slot.to = {screenPoint.x, screenPoint.y, 0};
    return tweens.HandleOf(slot);
}

Sequence Tweens::NewSequence() {
    TweenWorld& tweens = TweenWorld::Current();
    // A sequence has no target of its own, so Kill and IsTweening by object cannot match the
    // sequence itself.
    return Sequence(tweens.HandleOf(tweens.Create(TweenWorld::Kind::Sequence, nullptr, 0)));
}

int Tweens::Kill(const Object& target, bool complete) { return TweenWorld::Current().Kill(target, complete); }

bool Tweens::IsTweening(const Object& target) { return TweenWorld::Current().IsTweening(target); }

Ease Tweens::defaultEase() { return TweenWorld::Current().defaultEase(); }

void Tweens::SetDefaultEase(Ease ease) { TweenWorld::Current().SetDefaultEase(ease); }

} // namespace ember
