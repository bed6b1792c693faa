// ObjectPooling: scene-object pools by name. Every pool is filled when the component is created; a take from an
// empty pool grows it by its step. The pools know only their idle copies (inactive, under this object); a copy
// handed out belongs to the caller until deposited, and is recognised then by the pool name it carries as
// its object name.
#pragma once

#include "ember/core/GameObject.h"
#include "game/framework/events/LevelEvent.h"
#include "game/framework/helpers/Singleton.h"
#include "game/pools/ObjectToPool.h"

#include <string>
#include <vector>

namespace Orvane::Game {

class ObjectPooling : public Singleton<ObjectPooling> {
    EMBER_TYPE(ObjectPooling, Singleton<ObjectPooling>)
public:
    using OnGetFromPool = Core::LevelEvent::Handler;
    // Raised after a take that had to grow its pool or found no pool of that name.
    static inline Core::LevelEvent GotFromPool;

    std::vector<ObjectToPool> objectsToPool;

    // Inactive and under this object; the caller places and activates it. Null when no pool has the name.
    ember::GameObject* GetFromPool(const std::string& name);
    void Deposit(ember::GameObject& copy);
    // Tidies the idle copies of every pool with this name.
    void Deposit(const std::string& poolName);
    void DepositAll();
    // Destroys every idle copy; handed-out copies stay in the scene.
    void Clear();

protected:
    void Awake() override;

private:
    static constexpr int kMostCopies = 1000;

    void InitializePool();
    void AddCopy(ObjectToPool& pool);
    ObjectToPool* FindPool(const std::string& name);
    // Queued in a pool of its name already: a second deposit must not hand it out twice.
    bool IsIdle(const ember::GameObject& copy) const;
    // Idle copies that something destroyed meanwhile leave the queue, so no take or deposit trips over them.
    static void DropDestroyed(ObjectToPool& pool);
    void ResetMotion(ember::GameObject& copy);
};

} // namespace Orvane::Game
