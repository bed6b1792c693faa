/*
 * Passes a behaviour's enabled switch and its coroutines on to the current world, which does the
 * work.
 */
#include "ember/core/Behaviour.h"

#include "ember/core/World.h"

namespace ember {

EMBER_DEFINE_TYPE(Behaviour)

void Behaviour::Describe(TypeBuilder<Behaviour>& type) {
    EMBER_FIELD(type, Editor, enabled_, "whether the component does its work each frame");
}

void Behaviour::SetEnabled(bool enabled) {
    // Setting the same value again does not reach the world.
    if (enabled_ == enabled) return;
    // Stored first, so the new value is in place when the world is told.
    enabled_ = enabled;
    World::Current().RefreshBehaviour(*this);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return World::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(CoroutineHandle routine) { World::Current().StopRoutine(routine); }

void Behaviour::StopAllCoroutines() { World::Current().StopRoutines(*this); }

} // namespace ember
