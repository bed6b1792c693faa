// EnemyManager: the boss-fight wave, its enemies the direct children of this object. Shares the stage's melt
// quota out as their health (bosses hold half when ordinary enemies come along), keeps the wave's total bar and
// counts deaths: the death that empties the wave wins the level.
#pragma once

#include "ember/core/Ref.h"
#include "ember/ui/Image.h"
#include "game/bossfight/Enemy.h"
#include "game/framework/helpers/Singleton.h"

#include <vector>

class EnemyManager : public Singleton<EnemyManager> {
    EMBER_TYPE(EnemyManager, Singleton<EnemyManager>)
public:
    // The enemies not yet dead, in child order.
    const std::vector<ember::Ref<Enemy>>& Enemies() const { return enemies; }

    void CalculateEnemyHealth(float totalHealth);
    void CheckEnemiesHealth();
    void EnemyDied();
    Enemy* GetEnemy() const { return enemies.empty() ? nullptr : enemies.front().Get(); }

protected:
    void Awake() override;

private:
    void SetBossStageHealth();
    void SetHealthBar();
    float SumOfHealth() const;

    std::vector<ember::Ref<Enemy>> enemies;
    ember::Ref<ember::Image> totalHealthBar;
    float healtBarFillTime = 0;
    float totalHealthOfEnemies = 0;
    float currentHealth = 0;
};
