/*
 * Gathers the Enemy components of its direct children at waking, gives each a share of the health
 * it is told to hand out, and tracks how much the wave has left. CalculateEnemyHealth has to
 * follow Awake, since it shares among the gathered list, and it also sets the baseline the bar is
 * measured against. After that CheckEnemiesHealth only sums the list again, while EnemyDied
 * shortens it until the last removal wins the level.
 */
#include "game/bossfight/EnemyManager.h"

#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/tween/Tweens.h"
#include "game/flow/StageControl.h"

#include <algorithm>

EMBER_DEFINE_TYPE(EnemyManager)

void EnemyManager::Describe(ember::TypeBuilder<EnemyManager>& type) {
    EMBER_FIELD(type, Runtime, enemies);
    EMBER_FIELD(type, Editor, totalHealthBar, "the image whose fill shows the wave's health left");
    EMBER_FIELD(type, Editor, healtBarFillTime, "seconds the wave's bar takes to fall to its new fill");
    EMBER_FIELD(type, Runtime, totalHealthOfEnemies);
    EMBER_FIELD(type, Runtime, currentHealth);
    type.Method("CalculateEnemyHealth", &EnemyManager::CalculateEnemyHealth);
    type.Method("CheckEnemiesHealth", &EnemyManager::CheckEnemiesHealth);
    type.Method("EnemyDied", &EnemyManager::EnemyDied).NeedsInScene<StageControl>();
    // A wave without enemies could never be beaten, and a child without one would be a hole in the queue.
    ember::ContentRules::Add(type, [](const EnemyManager& wave, ember::RuleReport& report) {
        const ember::Transform& t = wave.transform();
        if (t.childCount() == 0) report.Fail("children", "an enemy wave needs at least one enemy");
        for (int i = 0; i < t.childCount(); ++i)
            if (!t.GetChild(i).gameObject().GetComponent<Enemy>())
                report.Fail("children", "child '" + t.GetChild(i).gameObject().name() + "' is not an Enemy");
    });
}

void EnemyManager::Awake() {
    const ember::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // Content refuses a child without one; a wave being checked still loads.
        Enemy* enemy = t.GetChild(i).gameObject().GetComponent<Enemy>();
        if (!enemy) continue;
        enemies.emplace_back(enemy);
        // A provisional total from the enemies' maximums; SetBossStageHealth replaces it once the
        // shares are handed out.
        totalHealthOfEnemies += enemy->MaxHealth();
    }
}

void EnemyManager::CalculateEnemyHealth(float totalHealth) {
    int bosses = 0;
    int others = 0;
    for (const auto& enemy : enemies) ++(enemy->Boss() ? bosses : others);
    const float b = static_cast<float>(bosses);
    const float n = static_cast<float>(others);
    float bossHealth = 0;
    // For a total of 100 with one boss and four others, the boss gets 100 / 2 / 1 = 50 and each
    // other (100 - 50) / 4 = 12.5. Bosses alone split the whole total; with no boss, bossHealth
    // stays 0 and the others split it all.
    if (bosses > 0) bossHealth = others > 0 ? totalHealth / 2 / b : totalHealth / b;
    float health = 0;
    if (others > 0) health = (totalHealth - bossHealth * b) / n;
    for (const auto& enemy : enemies) enemy->SetHealth(enemy->Boss() ? bossHealth : health);
    SetBossStageHealth();
}

float EnemyManager::SumOfHealth() const {
    float sum = 0;
    for (const auto& enemy : enemies) sum += enemy->Health();
    return sum;
}

void EnemyManager::SetBossStageHealth() {
    // The baseline is read back from the enemies, so it and currentHealth start equal and the bar
    // starts full.
    totalHealthOfEnemies = SumOfHealth();
    currentHealth = totalHealthOfEnemies;
    SetHealthBar();
}

void EnemyManager::CheckEnemiesHealth() {
    currentHealth = SumOfHealth();
    SetHealthBar();
}

void EnemyManager::EnemyDied() {
    // The dead enemy's own entry goes, so the bar keeps summing the living whatever order they die in.
    const auto dead =
        std::find_if(enemies.begin(), enemies.end(), [](const ember::Ref<Enemy>& e) { return e->Died(); });
    // Without a freshly dead enemy in the list nothing happens, so a stray call cannot win the
    // level twice.
    if (dead == enemies.end()) return;
    enemies.erase(dead);
    if (enemies.empty()) StageControl::Instance()->WinLevel();
}

void EnemyManager::SetHealthBar() {
    ember::Tweens::Kill(*totalHealthBar);
    // An empty wave total (a quota of 0) shows an empty bar rather than 0 / 0.
    const float ratio = totalHealthOfEnemies != 0 ? currentHealth / totalHealthOfEnemies : 0.0f;
    ember::Tweens::Fill(*totalHealthBar, ratio, healtBarFillTime);
}
