// Poolable: base of every component pooled by type. One registry, keyed by the exact component type, holds a
// pool per type for the whole process; a take from an empty pool grows it by the pool's step. Copies are never
// destroyed by the pools: a copy is either idle (queued, inactive) or handed out.
#pragma once

#include "ember/core/Debug.h"
#include "ember/core/Objects.h"
#include "game/pools/Pool.h"

#include <unordered_map>

class Poolable : public ember::Behaviour {
    EMBER_TYPE(Poolable, ember::Behaviour)
public:
    // A second pool for a type replaces the first (the scene holding the pool manager was loaded again, and the
    // old copies went with the old scene).
    template <class T>
    static void CreatePool(ember::Ref<ember::GameObject> objectToPool, int poolCount, int expandCount) {
        Pool::IdleQueue queue;
        AddCopies<T>(queue, *objectToPool, poolCount);
        objPool().insert_or_assign(&T::StaticType(), Pool(objectToPool, std::move(queue), expandCount));
    }

    // An active copy of type T, or null with an error when T has no pool or its template no T. Idle copies
    // destroyed meanwhile (with their scene) are dropped on the way.
    template <class T> static T* Get() {
        Pool* pool = Find(T::StaticType());
        if (!pool) return nullptr;
        Poolable* copy = TakeLiveCopy(*pool);
        if (!copy) copy = AddObjectsToPool<T>(*pool);
        if (!copy) return nullptr;
        copy->Reactivate();
        return static_cast<T*>(copy);
    }

    void ReturnToPool();

    // The registry as the process started: no pools.
    static void ClearPools() { objPool().clear(); }
    static size_t PoolCount() { return objPool().size(); }
    static const Pool* FindPool(const ember::TypeInfo& type) {
        auto it = objPool().find(&type);
        return it == objPool().end() ? nullptr : &it->second;
    }

protected:
    virtual void Reset();
    virtual void Reactivate();

private:
    uint64_t idleQueue_ = 0; // serial of the queue this copy idles in; 0 while handed out

    static std::unordered_map<const ember::TypeInfo*, Pool>& objPool();
    static Pool* Find(const ember::TypeInfo& type);

    static Poolable* TakeLiveCopy(Pool& pool);
    static void Idle(Pool::IdleQueue& queue, Poolable& copy);
    static void LogTemplateLacks(const ember::GameObject& objectToPool, const ember::TypeInfo& type);

    template <class T> static void AddCopies(Pool::IdleQueue& queue, const ember::GameObject& objectToPool, int count) {
        if (count > 0 && !objectToPool.GetComponent<T>()) return LogTemplateLacks(objectToPool, T::StaticType());
        for (int i = 0; i < count; ++i) {
            ember::GameObject& clone = ember::Instantiate(objectToPool);
            clone.SetActive(false);
            Idle(queue, *clone.GetComponent<T>());
        }
    }

    template <class T> static Poolable* AddObjectsToPool(Pool& pool) {
        AddCopies<T>(pool.Queue(), *pool.ReferencePrefab(), pool.ExpandCount());
        return TakeLiveCopy(pool);
    }
};
