/*
 * Turns a trigger contact with a tagged drop into a bonus level on the Player beside it, plus a
 * haptic pulse.
 */
#include "game/stage/PlayerCollision.h"

#include "ember/core/GameObject.h"
#include "ember/physics/Collider.h"
#include "ember/services/Haptics.h"
#include "game/stage/Player.h"

EMBER_DEFINE_TYPE(PlayerCollision)

void PlayerCollision::Describe(ember::TypeBuilder<PlayerCollision>& type) {
    EMBER_FIELD(type, Runtime, player);
    type.NeedsBeside<Player>();
}

void PlayerCollision::Awake() { player = GetComponent<Player>(); }

void PlayerCollision::OnTriggerEnter(ember::Collider& other) {
    if (!other.CompareTag("Drop")) return;
    player->GetBonusLevel();
    // Switched off rather than destroyed, as LevelBonusManager takes its drops from a pool.
    other.gameObject().SetActive(false);
    ember::Haptics::MediumImpact();
}
