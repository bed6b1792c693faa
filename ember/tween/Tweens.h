// Tweens: starting tweens in the current world, and stopping them by target. Every tween starts with the
// world's default ease (OutQuad unless SetDefaultEase chose another); start values are read when the tween
// first steps, so members of a sequence start from where the earlier members left things.
#pragma once

#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/tween/Ease.h"
#include "ember/tween/Sequence.h"
#include "ember/tween/Tween.h"
#include "ember/tween/TweenWorld.h"

#include <type_traits>
#include <utility>

namespace ember {

class Image;
class Object;
class RectTransform;
class Transform;

class Tweens {
public:
    // A float read once through `getter` when the tween starts, then written through `setter` every step.
    template <class Getter, class Setter>
    requires std::is_invocable_r_v<float, Getter&> && std::is_invocable_v<Setter&, float>
    static Tween To(Getter&& getter, Setter&& setter, float endValue, float duration) {
        TweenWorld::Slot& slot = TweenWorld::Current().Create(TweenWorld::Kind::Float, nullptr, duration);
        slot.getter = std::forward<Getter>(getter);
        slot.setter = std::forward<Setter>(setter);
        slot.to.x = endValue;
        return TweenWorld::Current().HandleOf(slot);
    }

    static Tween Move(Transform& transform, Vector3 endValue, float duration);
    static Tween LocalMove(Transform& transform, Vector3 endValue, float duration);
    // `count` hops of height `power` on the way; the ease shapes the travel, the hops keep even time.
    static Tween Jump(Transform& transform, Vector3 endValue, float power, int count, float duration);
    static Tween LocalJump(Transform& transform, Vector3 endValue, float power, int count, float duration);
    // The end value is kept within 0..1, like the fill amount itself.
    static Tween Fill(Image& image, float endValue, float duration);
    static Tween AnchorPos(RectTransform& rect, Vector2 endValue, float duration);
    // Moves a UI element's pivot to a screen point (pixels): the world position of a screen-space element.
    static Tween ScreenMove(RectTransform& rect, Vector2 screenPoint, float duration);
    static Sequence NewSequence();

    // Ends every running tween whose target is `target`; with complete, each first reaches its end value and
    // runs its completion. Returns how many were ended.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);

    static Ease defaultEase();
    static void SetDefaultEase(Ease ease);
};

} // namespace ember
