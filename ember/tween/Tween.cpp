/*
 * Resolves a handle to its pool slot anew on every call, so nothing here holds a slot pointer
 * between calls.
 */
#include "ember/tween/Tween.h"

#include "ember/core/Object.h"
#include "ember/core/World.h"
#include "ember/tween/TweenWorld.h"

namespace ember {
namespace {

// A missing world, a missing tween service and an ended tween all give null, which callers treat
// as nothing to do.
TweenWorld::Slot* SlotOf(Tween tween) {
    World* world = World::CurrentOrNull();
    TweenWorld* tweens = world ? world->FindService<TweenWorld>() : nullptr;
    return tweens ? tweens->Find(tween) : nullptr;
}

} // namespace

bool Tween::IsActive() const { return SlotOf(*this) != nullptr; }

Tween& Tween::SetEase(Ease ease) {
    if (TweenWorld::Slot* slot = SlotOf(*this)) slot->ease = ease;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (TweenWorld::Slot* slot = SlotOf(*this)) slot->target = target.Handle();
    return *this;
}

void Tween::Kill(bool complete) {
    if (SlotOf(*this)) TweenWorld::Current().Kill(*this, complete);
}

// Null makes the OnUpdate and OnComplete templates skip their assignment.
TweenCallback* Tween::Callback(bool complete) const {
    TweenWorld::Slot* slot = SlotOf(*this);
    if (!slot) return nullptr;
    return complete ? &slot->onComplete : &slot->onUpdate;
}

} // namespace ember
