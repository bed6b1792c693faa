/*
 * Walks an enemy forward during the game's End state and takes it from full health to death. Dying
 * has two steps: CheckWillDie foresees that a given damage would use up the health and has PreDie
 * mark the enemy, while TakeDamage, called by a landing bullet, shows the health left and runs Die
 * once it is used up. The flags stop and died then end the walk and shut out further hits.
 */
#include "game/bossfight/Enemy.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/physics/LayerMask.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/helpers/ExtensionMethods.h"

EMBER_DEFINE_TYPE(Enemy)

void Enemy::Describe(ember::TypeBuilder<Enemy>& type) {
    EMBER_FIELD(
        type, Editor, maxHealth,
        "health until the fight is set up, when the wave shares the quota out as health (half of it to a boss)");
    EMBER_FIELD(type, Runtime, health);
    EMBER_FIELD(type, Editor, money, "not read by the game: a hit pays its bullet's damage instead");
    EMBER_FIELD(type, Editor, healthBar, "the image whose fill shows the health left");
    EMBER_FIELD(type, Editor, healthBarParent, "the object of the health bar, hidden when the enemy dies");
    EMBER_FIELD(type, Editor, moveSpeed, "units a second the enemy walks straight ahead once the fight starts");
    EMBER_FIELD(type, Editor, boss,
                "whether it is the boss: walks and dies with the boss's own clips, without trigger lists");
    EMBER_FIELD(type, Editor, onEnemyShot, "raised whenever a bullet lands on the enemy");
    EMBER_FIELD(type, Editor, dieTriggers, "animator triggers, one picked at random when the enemy dies");
    EMBER_FIELD(type, Editor, runTriggers, "animator triggers, one picked at random when the enemy starts walking");
    EMBER_FIELD(type, Editor, deadColor, "the body's base colour once dead");
    EMBER_FIELD(type, Runtime, animator);
    EMBER_FIELD(type, Runtime, running);
    EMBER_FIELD(type, Runtime, stop);
    EMBER_FIELD(type, Runtime, renderer);
    EMBER_FIELD(type, Runtime, enemyHitHash);
    EMBER_FIELD(type, Runtime, died);
    EMBER_FIELD(type, Runtime, willDie);
    EMBER_FIELD(type, Editor, onEnemyDie, "raised when the enemy dies");
    type.Method("SetHealth", &Enemy::SetHealth);
    type.Method("ApplyDamage", &Enemy::ApplyDamage);
    type.Method("CheckWillDie", &Enemy::CheckWillDie);
    type.Method("PreDie", &Enemy::PreDie);
    type.Method("TakeDamage", &Enemy::TakeDamage);
    type.Method("SetIdle", &Enemy::SetIdle).NeedsBeside<ember::Animator>().NeedsBelow<ember::MeshRenderer>();
    // A random pick from an empty list has nothing to pick: an ordinary enemy could neither run nor die. One that
    // walks away leaves the gun's sight, so no shot ever asks the belt and the fight never ends; one that crosses
    // the arena in a few frames steps through the lose volume unseen.
    ember::ContentRules::Add(type, [](const Enemy& enemy, ember::RuleReport& report) {
        // Only an authored value is checked. The negated range also turns away a NaN.
        if (const auto speed = enemy.moveSpeed.AuthoredValue(); speed && !(*speed >= 0 && *speed <= kFastest))
            report.Fail("moveSpeed", "must be 0 to 20 units a second");
        // StartRunning and Die use fixed triggers for a boss, so its lists may be empty.
        if (enemy.boss) return;
        if (enemy.runTriggers.empty()) report.Fail("runTriggers", "an ordinary enemy needs at least one");
        if (enemy.dieTriggers.empty()) report.Fail("dieTriggers", "an ordinary enemy needs at least one");
    });
}

void Enemy::Awake() {
    animator = GetComponent<ember::Animator>();
    renderer = gameObject().GetComponentInChildren<ember::MeshRenderer>();
    enemyHitHash = ember::Animator::StringToHash("_albedo_val");
    // Paired with the Unsubscribe in OnDestroy, which must name the same method.
    Orvane::Core::EventManager::LevelFailed.Subscribe(this, &Enemy::SetIdle);
}

void Enemy::OnDestroy() { Orvane::Core::EventManager::LevelFailed.Unsubscribe(this, &Enemy::SetIdle); }

void Enemy::Update() {
    if (Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::End) MoveForward();
}

// Sets both figures, so the enemy is at full health and the threshold in UsedUp follows the new
// maximum.
void Enemy::SetHealth(float value) {
    maxHealth = value;
    health = value;
}

// Repeated float subtraction can leave a crumb of health, so a ten-thousandth of the maximum
// counts as none: with 200, anything up to 0.02 is used up.
bool Enemy::UsedUp(float remaining) const { return remaining <= maxHealth * 1e-4f; }

// Only looks ahead: health itself is not changed here. With 30 left, a damage of 30 leaves 0 and
// marks the enemy.
void Enemy::CheckWillDie(float damage) {
    if (UsedUp(health - damage)) PreDie();
}

// Sets neither died nor stop, so a marked enemy walks on and still reacts to hits until Die.
void Enemy::PreDie() {
    willDie = true;
    gameObject().SetLayer(ember::LayerMask::NameToLayer("Default"));
}

void Enemy::TakeDamage() {
    // Bullets that land after death change nothing, so the death event and trigger come once.
    if (died) return;
    // No amount is passed in: the bar and the death check use health as it already stands.
    SetHealthBar();
    // Raised before the death check, so for the last hit listeners hear the shot before the death.
    onEnemyShot->Raise();
    if (UsedUp(health)) Die();
}

void Enemy::SetIdle() {
    animator->SetTrigger("Idle");
    // Halts MoveForward as well, or the enemy would slide on in its idle pose.
    stop = true;
}

void Enemy::MoveForward() {
    if (stop) return;
    ember::Transform& t = transform();
    // Scaled by frame time, so the pace does not depend on the frame rate: speed 2 moves 0.04
    // units in a 0.02 s frame.
    t.SetPosition(t.position() + t.forward() * (moveSpeed.Value() * ember::Time::deltaTime()));
    // The trigger goes off with the first step and not again, as running then stays true.
    if (!running) StartRunning();
}

void Enemy::StartRunning() {
    if (boss)
        animator->SetTrigger("boss_walk");
    else
        animator->SetTrigger(ExtensionMethods::RandomItem(runTriggers));
    running = true;
}

void Enemy::Die() {
    // Repeated from PreDie, so an enemy that dies without having been marked leaves its layer too.
    gameObject().SetLayer(ember::LayerMask::NameToLayer("Default"));
    died = true;
    if (boss)
        animator->SetTrigger("boss_die");
    else
        animator->SetTrigger(ExtensionMethods::RandomItem(dieTriggers));
    stop = true;
    healthBarParent->SetActive(false);
    // By now died and stop are set and the bar is hidden, so listeners meet an enemy already dead;
    // only its colour is still to change.
    onEnemyDie->Raise();
    SetDeadColor();
}

void Enemy::SetDeadColor() { renderer->SetColor(ember::MeshRenderer::kBaseColor, deadColor); }

// The fill is the share left: 50 of 200 shows a quarter.
void Enemy::SetHealthBar() { healthBar->SetFillAmount(health / maxHealth); }
