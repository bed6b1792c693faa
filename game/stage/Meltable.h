// Meltable: an object of the arena that the fire melts. Every frame in which fire particles touched it costs it
// frame time x fire damage of health; at 0 it vanishes, drops a product carrying its load, shows its metal as a
// floating text, reports the metal to the stage and gives the bonus drop a roll. The load is its own, handed on
// by pointer to the product, the machine's store and the belt.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "game/bossfight/BulletData.h"
#include "game/framework/events/GameEventParam.h"
#include "game/framework/variables/FloatReference.h"

#include <memory>

class Meltable : public ember::Behaviour {
    EMBER_TYPE(Meltable, ember::Behaviour)
public:
    float MetalAmount() const { return metalAmount; }
    // The share of its health the fire has taken so far, 0 (untouched) to 1.
    float Burnt() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnParticleCollision(ember::GameObject& other) override;

    virtual void TakeDamage();
    virtual void Melt();

    float maxHealth = 0;
    float currentHealth = 0;

private:
    static constexpr int kMostBullets = 1000;

    void SpawnProduct();
    void SpawnMeltText();

    float metalAmount = 0;
    FloatReference fireDamage;
    std::shared_ptr<BulletData> bulletData = std::make_shared<BulletData>();
    ember::Ref<GameEventParam> gameEventParam;
    bool takingDamage = false;
};
