#include "game/pools/Poolable.h"

#include <fmt/format.h>

EMBER_DEFINE_TYPE(Poolable)

void Poolable::Describe(ember::TypeBuilder<Poolable>&) {}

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

void Poolable::ReturnToPool() {
    Reset();
    Pool* pool = Find(GetType());
    if (!pool || pool->Queue().Contains(this)) return;
    pool->Queue().Enqueue(ember::Ref<Poolable>(this));
}

void Poolable::Reset() { gameObject().SetActive(false); }

void Poolable::Reactivate() { gameObject().SetActive(true); }
