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
        if (Poolable* copy = pool.Queue().Dequeue().Get()) return copy;
    return nullptr;
}

void Poolable::LogTemplateLacks(const ember::GameObject& objectToPool, const ember::TypeInfo& type) {
    ember::Debug::LogError(fmt::format("The pool template {0} has no {1}.", objectToPool.name(), type.Name()));
}

void Poolable::ReturnToPool() {
    Reset();
    Pool* pool = Find(GetType());
    if (!pool || pool->Queue().Contains(this)) return;
    pool->Queue().Enqueue(ember::Ref<Poolable>(this));
}

void Poolable::Reset() { gameObject().SetActive(false); }

void Poolable::Reactivate() { gameObject().SetActive(true); }
