// Player: the fire-breathing machine. Shows the model of its upgrade level plus the drops picked up in this
// level, writes the shared fire damage from its fire upgrade, slows down (with a light pulse) in every frame in
// which one of its emitters touches something, collects each product the moment it is made: the load goes into
// the store at once and the product jumps onto `back`. Every new level puts it back at its start, its model and
// fire damage read afresh from the upgrades.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector3.h"
#include "ember/particles/ParticleSystem.h"
#include "game/economy/Upgrade.h"
#include "game/framework/helpers/Singleton.h"
#include "game/framework/variables/FloatReference.h"
#include "game/movement/IOController.h"
#include "game/stage/FireParticle.h"
#include "game/stage/ProductManager.h"

#include <vector>

class Player : public Singleton<Player> {
    EMBER_TYPE(Player, Singleton<Player>)
public:
    void SetMahcineLevel();
    void SetFireDamage();
    void CollectProduct(ember::GameObject* product);
    void DisableFire();
    void GetBonusLevel();
    // One of the emitters touched something since the last LateUpdate.
    bool Melting() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SlowMode();
    void EnableFire();
    void ResetPlayer();

    ember::Ref<IOController> controller;
    std::vector<ember::Ref<FireParticle>> fireParticles;
    FloatReference damage;
    float damagePerLevel = 0;
    float baseDamage = 0;
    ember::Ref<ember::GameObject> back;
    ember::Vector3 startPos;
    ember::Ref<ProductManager> productManager;
    std::vector<ember::Ref<ember::GameObject>> machineLevels;
    ember::Ref<Orvane::Game::Upgrade::Upgrade> machineUpgrade;
    ember::Ref<Orvane::Game::Upgrade::Upgrade> fireUpgrade;
    ember::Ref<ember::ParticleSystem> collectParticle;
    int bonusLevel = 0;
};
