// Enemy: one walker of the boss-fight wave. Damage comes in two stages: a fired shot commits it at once (and
// marks the enemy once its committed health is used up, taking it off the aimed layer), the landing updates the
// bar and kills. Walks straight ahead while the game state is End; stands still once dead or the level is lost.
// Health counts as used up at zero or within a hair of it: the equal shares of a load (a third of 10 each) do not
// add up to the load exactly in floats, and a wave given exactly the metal melted must still fall to it.
#pragma once

#include "ember/anim/Animator.h"
#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/render/MeshRenderer.h"
#include "ember/ui/Image.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/variables/FloatReference.h"

#include <string>
#include <vector>

class Enemy : public ember::Behaviour {
    EMBER_TYPE(Enemy, ember::Behaviour)
public:
    float MaxHealth() const { return maxHealth; }
    float Health() const { return health; }
    bool Boss() const { return boss; }
    bool WillDie() const { return willDie; }
    bool Died() const { return died; }

    void SetHealth(float value);
    void ApplyDamage(float damage) { health -= damage; }
    void CheckWillDie(float damage);
    void PreDie();
    void TakeDamage();
    void SetIdle();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static constexpr float kFastest = 20;

    bool UsedUp(float remaining) const;
    void MoveForward();
    void StartRunning();
    void Die();
    void SetDeadColor();
    void SetHealthBar();

    float maxHealth = 0;
    float health = 0;
    float money = 0;
    ember::Ref<ember::Image> healthBar;
    ember::Ref<ember::GameObject> healthBarParent;
    FloatReference moveSpeed;
    bool boss = false;
    ember::Ref<GameEvent> onEnemyShot;
    std::vector<std::string> dieTriggers;
    std::vector<std::string> runTriggers;
    ember::Color deadColor;
    ember::Ref<ember::Animator> animator;
    bool running = false;
    bool stop = false;
    // The renderer's own colour table is its property override.
    ember::Ref<ember::MeshRenderer> renderer;
    int enemyHitHash = 0;
    bool died = false;
    bool willDie = false;
    ember::Ref<GameEvent> onEnemyDie;
};
