/*
 * Moves components between active use and the idle queue of their type's pool. TakeLiveCopy and
 * Idle keep each copy's idleQueue_ in step with the queue it sits in, and ReturnToPool reads that
 * mark to ignore a repeated return.
 */
#include "game/pools/Poolable.h"

#include "ember/core/ProcessState.h"

#include <fmt/format.h>

EMBER_DEFINE_TYPE(Poolable)

namespace {
const bool registered = ember::ProcessState::Register(
    {"typed pools", &Poolable::ClearPools, [] { return std::to_string(Poolable::PoolCount()) + " pools"; }});
} // namespace

// Content may hand a copy back by name, as a short effect's clip does at its end.
void Poolable::Describe(ember::TypeBuilder<Poolable>& type) { type.Method("ReturnToPool", &Poolable::ReturnToPool); }

std::unordered_map<const ember::TypeInfo*, Pool>& Poolable::objPool() {
    static std::unordered_map<const ember::TypeInfo*, Pool> pools;
    return pools;
}

Pool* Poolable::Find(const ember::TypeInfo& type) {
    auto it = objPool().find(&type);
    if (it != objPool().end()) return &it->second;
    ember::Debug::LogError(fmt::format("You have not created a pool for {0}.", type.Name()));
    return nullptr;
}

Poolable* Poolable::TakeLiveCopy(Pool& pool) {
    while (pool.Queue().Count() > 0)
        if (Poolable* copy = pool.Queue().Dequeue().Get()) {
            // Without this reset, the copy's next return would look like a repeat and it would
            // never be queued again.
            copy->idleQueue_ = 0;
            return copy;
        }
    return nullptr;
}

void Poolable::Idle(Pool::IdleQueue& queue, Poolable& copy) {
    queue.Enqueue(ember::Ref<Poolable>(copy));
    copy.idleQueue_ = queue.Serial();
}

void Poolable::LogTemplateLacks(const ember::GameObject& objectToPool, const ember::TypeInfo& type) {
    ember::Debug::LogError(fmt::format("The pool template {0} has no {1}.", objectToPool.name(), type.Name()));
}

// The copy is deactivated first, so it is hidden even when its type has no pool. A mark left from
// a replaced pool differs from the new queue's serial, so such a copy joins the new queue.
void Poolable::ReturnToPool() {
    Reset();
    Pool* pool = Find(GetType());
    if (!pool || idleQueue_ == pool->Queue().Serial()) return;
    Idle(pool->Queue(), *this);
}

void Poolable::Reset() { gameObject().SetActive(false); }

void Poolable::Reactivate() { gameObject().SetActive(true); }
