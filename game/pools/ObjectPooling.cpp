/*
 * Hands out and takes back scene objects by pool name. Awake fills each queue through AddCopy,
 * GetFromPool takes from the front and Deposit puts back at the end, so the copy idle longest goes
 * out first. The object's name is the only link between a handed-out copy and its pool, so it must
 * not change while the copy is out. Queues are purged of destroyed copies before they are taken
 * from or tidied.
 */
#include "game/pools/ObjectPooling.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Debug.h"
#include "ember/core/Objects.h"
#include "ember/core/ProcessState.h"
#include "ember/physics/Rigidbody.h"
#include "game/framework/helpers/RigidbodyExtensions.h"
#include "game/framework/helpers/TransformExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>

EMBER_DEFINE_TYPE(Orvane::Game::ObjectPooling)

namespace {
using Orvane::Game::ObjectPooling;
// The event is static and outlives any one pooling object, so its handlers are cleared and counted
// through the process state.
const bool registered =
    ember::ProcessState::Register({"pool event", [] { ObjectPooling::GotFromPool.Clear(); },
                                   [] { return std::to_string(ObjectPooling::GotFromPool.Count()) + " handlers"; }});
} // namespace

namespace Orvane::Game {

void ObjectPooling::Describe(ember::TypeBuilder<ObjectPooling>& type) {
    EMBER_FIELD(type, Editor, objectsToPool,
                "the pools: each a name, a template, a starting count and a step to grow by");
    // Deposit is overloaded; the cast picks the version that takes a copy, not the one that takes
    // a pool name.
    type.Method("Deposit", static_cast<void (ObjectPooling::*)(ember::GameObject&)>(&ObjectPooling::Deposit));
    type.Method("DepositAll", &ObjectPooling::DepositAll);
    type.Method("Clear", &ObjectPooling::Clear);
    // The copies are made when the component is, and a take from an empty pool is served by growing it.
    const auto pools = [](const ObjectPooling& pooling) -> const auto& { return pooling.objectsToPool; };
    // Zero is allowed: such a pool starts empty and its first take grows it.
    ember::ContentRules::RequireEach(
        type, "objectsToPool", "poolCount", "must be 0 to 1000", pools,
        [](const ObjectToPool& pool) { return pool.poolCount >= 0 && pool.poolCount <= kMostCopies; });
    // Zero is refused here, because growing by nothing would leave the queue empty and make
    // GetFromPool throw.
    ember::ContentRules::RequireEach(
        type, "objectsToPool", "expandAmount", "must be 1 to 1000", pools,
        [](const ObjectToPool& pool) { return pool.expandAmount >= 1 && pool.expandAmount <= kMostCopies; });
}

void ObjectPooling::Awake() { InitializePool(); }

void ObjectPooling::AddCopy(ObjectToPool& pool) {
    ember::GameObject& copy = ember::Instantiate(*pool.objectToPool, &transform());
    // Deposit and IsIdle find the pool by this name, so it replaces whatever name the clone came
    // with.
    copy.SetName(pool.name);
    copy.SetActive(false);
    pool.pooledObjects.push_back(copy);
}

void ObjectPooling::InitializePool() {
    for (ObjectToPool& pool : objectsToPool)
        for (int i = 0; i < pool.poolCount; ++i) AddCopy(pool);
}

// The first match wins: if two pools share a name, takes and single deposits use only the earlier
// one.
ObjectToPool* ObjectPooling::FindPool(const std::string& name) {
    for (ObjectToPool& pool : objectsToPool)
        if (pool.name == name) return &pool;
    return nullptr;
}

void ObjectPooling::DropDestroyed(ObjectToPool& pool) {
    std::erase_if(pool.pooledObjects, [](const ember::Ref<ember::GameObject>& idle) { return idle == nullptr; });
}

// Only a take served from idle copies returns early; growing or an unknown name goes on to raise
// the event. With poolCount 2 and expandAmount 3, the third take in a row finds the queue empty,
// adds three copies, hands out one, leaves two idle and raises GotFromPool.
ember::GameObject* ObjectPooling::GetFromPool(const std::string& name) {
    ObjectToPool* pool = FindPool(name);
    if (pool) DropDestroyed(*pool);
    if (pool && !pool->pooledObjects.empty()) {
        // The pointer is read before pop_front, which destroys the queue's reference to the copy.
        ember::GameObject* copy = pool->pooledObjects.front().Get();
        pool->pooledObjects.pop_front();
        return copy;
    }
    ember::GameObject* copy = nullptr;
    if (pool) {
        for (int i = 0; i < pool->expandAmount; ++i) AddCopy(*pool);
        // Reached when expandAmount is below 1, since the loop above then adds nothing; without
        // the throw, front() would be called on an empty deque.
        if (pool->pooledObjects.empty())
            throw std::out_of_range("pool \"" + name + "\" is empty and grows by " +
                                    std::to_string(pool->expandAmount) +
                                    " copies; its expandAmount must be at least 1");
        copy = pool->pooledObjects.front().Get();
        pool->pooledObjects.pop_front();
    }
    GotFromPool.Raise();
    return copy;
}

// Names are compared first, so only queues of the matching name are searched; that search is
// linear in the number of idle copies.
bool ObjectPooling::IsIdle(const ember::GameObject& copy) const {
    for (const ObjectToPool& pool : objectsToPool)
        if (pool.name == copy.name() &&
            std::find(pool.pooledObjects.begin(), pool.pooledObjects.end(), &copy) != pool.pooledObjects.end())
            return true;
    return false;
}

void ObjectPooling::ResetMotion(ember::GameObject& copy) {
    if (ember::Rigidbody* body = copy.GetComponent<ember::Rigidbody>()) RigidbodyExtensions::ResetVelocity(*body);
}

// An object whose name matches no pool is logged and left as it was, still active and under its
// own parent.
void ObjectPooling::Deposit(ember::GameObject& copy) {
    ObjectToPool* pool = FindPool(copy.name());
    if (!pool) {
        ember::Debug::LogError("Trying to deposit an object that isn't in the pool.", &copy);
        return;
    }
    // Only the queueing is skipped for a copy already idle; the steps below run again, so a
    // repeated deposit just tidies it once more.
    if (!IsIdle(copy)) pool->pooledObjects.push_back(copy);
    copy.transform().SetParent(&transform());
    copy.SetActive(false);
    TransformExtensions::ResetTransform(copy.transform());
    ResetMotion(copy);
}

void ObjectPooling::Deposit(const std::string& poolName) {
    for (ObjectToPool& pool : objectsToPool) {
        // The loop does not stop at the first match, so pools sharing the name are all tidied,
        // unlike in FindPool.
        if (pool.name != poolName) continue;
        DropDestroyed(pool);
        for (const auto& idle : pool.pooledObjects) {
            ember::GameObject& copy = *idle;
            copy.transform().SetParent(&transform());
            copy.SetActive(false);
            TransformExtensions::ResetTransform(copy.transform());
            ResetMotion(copy);
        }
    }
}

// Works on the queues alone, so copies still handed out are neither recalled nor changed.
void ObjectPooling::DepositAll() {
    for (ObjectToPool& pool : objectsToPool) {
        DropDestroyed(pool);
        for (const auto& idle : pool.pooledObjects) {
            ember::GameObject& copy = *idle;
            copy.transform().SetParent(&transform());
            TransformExtensions::ResetTransform(copy.transform());
            copy.SetActive(false);
            ResetMotion(copy);
        }
    }
}

void ObjectPooling::Clear() {
    for (ObjectToPool& pool : objectsToPool) {
        // An idle copy may have been destroyed elsewhere, in which case its reference yields null
        // and is skipped.
        for (const auto& idle : pool.pooledObjects)
            if (ember::GameObject* copy = idle.Get()) ember::Destroy(*copy);
        // The pool itself stays usable: the next take grows it by expandAmount, not by poolCount.
        pool.pooledObjects.clear();
    }
}

} // namespace Orvane::Game
