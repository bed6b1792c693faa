#include "game/bossfight/Enemy.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/physics/LayerMask.h"
#include "ember/reflect/ContentRules.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/helpers/ExtensionMethods.h"

EMBER_DEFINE_TYPE(Enemy)

void Enemy::Describe(ember::TypeBuilder<Enemy>& type) {
    type.Editor("maxHealth", &Enemy::maxHealth,
                "health until the fight is set up, when the wave shares the quota out as health (half of it to a boss)")
        .Runtime("health", &Enemy::health)
        .Editor("money", &Enemy::money, "not read by the game: a hit pays its bullet's damage instead")
        .Editor("healthBar", &Enemy::healthBar, "the image whose fill shows the health left")
        .Editor("healthBarParent", &Enemy::healthBarParent, "the object of the health bar, hidden when the enemy dies")
        .Editor("moveSpeed", &Enemy::moveSpeed, "units a second the enemy walks straight ahead once the fight starts")
        .Editor("boss", &Enemy::boss,
                "whether it is the boss: walks and dies with the boss's own clips, without trigger lists")
        .Editor("onEnemyShot", &Enemy::onEnemyShot, "raised whenever a bullet lands on the enemy")
        .Editor("dieTriggers", &Enemy::dieTriggers, "animator triggers, one picked at random when the enemy dies")
        .Editor("runTriggers", &Enemy::runTriggers,
                "animator triggers, one picked at random when the enemy starts walking")
        .Editor("deadColor", &Enemy::deadColor, "the body's base colour once dead")
        .Runtime("animator", &Enemy::animator)
        .Runtime("running", &Enemy::running)
        .Runtime("stop", &Enemy::stop)
        .Runtime("renderer", &Enemy::renderer)
        .Runtime("enemyHitHash", &Enemy::enemyHitHash)
        .Runtime("died", &Enemy::died)
        .Runtime("willDie", &Enemy::willDie)
        .Editor("onEnemyDie", &Enemy::onEnemyDie, "raised when the enemy dies")
        .Method("SetHealth", &Enemy::SetHealth)
        .Method("ApplyDamage", &Enemy::ApplyDamage)
        .Method("CheckWillDie", &Enemy::CheckWillDie)
        .Method("PreDie", &Enemy::PreDie)
        .Method("TakeDamage", &Enemy::TakeDamage)
        .Method("SetIdle", &Enemy::SetIdle)
        .NeedsBeside<ember::Animator>()
        .NeedsBelow<ember::MeshRenderer>();
    // A random pick from an empty list has nothing to pick: an ordinary enemy could neither run nor die. One that
    // walks away leaves the gun's sight, so no shot ever asks the belt and the fight never ends; one that crosses
    // the arena in a few frames steps through the lose volume unseen.
    ember::ContentRules::Add(type, [](const Enemy& enemy, ember::RuleReport& report) {
        if (const auto speed = enemy.moveSpeed.AuthoredValue(); speed && !(*speed >= 0 && *speed <= kFastest))
            report.Fail("moveSpeed", "must be 0 to 20 units a second");
        if (enemy.boss) return;
        if (enemy.runTriggers.empty()) report.Fail("runTriggers", "an ordinary enemy needs at least one");
        if (enemy.dieTriggers.empty()) report.Fail("dieTriggers", "an ordinary enemy needs at least one");
    });
}

void Enemy::Awake() {
    animator = GetComponent<ember::Animator>();
    renderer = gameObject().GetComponentInChildren<ember::MeshRenderer>();
    enemyHitHash = ember::Animator::StringToHash("_albedo_val");
    Orvane::Core::EventManager::LevelFailed.Subscribe(this, &Enemy::SetIdle);
}

void Enemy::OnDestroy() { Orvane::Core::EventManager::LevelFailed.Unsubscribe(this, &Enemy::SetIdle); }

void Enemy::Update() {
    if (Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::End) MoveForward();
}

void Enemy::SetHealth(float value) {
    maxHealth = value;
    health = value;
}

bool Enemy::UsedUp(float remaining) const { return remaining <= maxHealth * 1e-4f; }

void Enemy::CheckWillDie(float damage) {
    if (UsedUp(health - damage)) PreDie();
}

void Enemy::PreDie() {
    willDie = true;
    gameObject().SetLayer(ember::LayerMask::NameToLayer("Default"));
}

void Enemy::TakeDamage() {
    if (died) return;
    SetHealthBar();
    onEnemyShot->Raise();
    if (UsedUp(health)) Die();
}

void Enemy::SetIdle() {
    animator->SetTrigger("Idle");
    stop = true;
}

void Enemy::MoveForward() {
    if (stop) return;
    ember::Transform& t = transform();
    t.SetPosition(t.position() + t.forward() * (moveSpeed.Value() * ember::Time::deltaTime()));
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
    gameObject().SetLayer(ember::LayerMask::NameToLayer("Default"));
    died = true;
    if (boss)
        animator->SetTrigger("boss_die");
    else
        animator->SetTrigger(ExtensionMethods::RandomItem(dieTriggers));
    stop = true;
    healthBarParent->SetActive(false);
    onEnemyDie->Raise();
    SetDeadColor();
}

void Enemy::SetDeadColor() { renderer->SetColor(ember::MeshRenderer::kBaseColor, deadColor); }

void Enemy::SetHealthBar() { healthBar->SetFillAmount(health / maxHealth); }
