/*
 * Turns particle hits into damage over time and, once health runs out, into a melt. A hit just
 * raises a flag, which Update spends on one frame's damage and LateUpdate lowers again, so the
 * number of particles does not matter, and a hit counts if it is reported after one LateUpdate and
 * before the next Update. Melt then hides the object and passes its load, metal and position on to
 * the product, the floating text, the stage and the bonus roll.
 */
#include "game/stage/Meltable.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Debug.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "game/flow/StageControl.h"
#include "game/stage/LevelBonusManager.h"
#include "game/stage/MeltText.h"
#include "game/stage/Product.h"

EMBER_DEFINE_TYPE(Meltable)

void Meltable::Describe(ember::TypeBuilder<Meltable>& type) {
    EMBER_FIELD(type, Editor, maxHealth,
                "how much fire the object takes to melt, in fire damage (the fire deals Player.damage a second)");
    EMBER_FIELD(type, Runtime, currentHealth);
    EMBER_FIELD(type, Editor, metalAmount,
                "metal the object gives when it melts: counts towards the quota and becomes its load's damage");
    EMBER_FIELD(type, Editor, fireDamage, "health the fire takes from the object a second while it touches it");
    EMBER_FIELD(type, Editor, bulletData, "the load the melted object's lump carries to the belt");
    EMBER_FIELD(type, Editor, gameEventParam, "raised with the lump the object drops when it melts");
    EMBER_FIELD(type, Runtime, takingDamage);
    type.NeedsInScene<StageControl>();
    // A health of 0 melts nothing gradually and a load without bullets cannot be shared out on the belt. Metal
    // below 0 would lower the quota and make bullets that heal; the belt takes a load whole, so a load of
    // billions of bullets would stall it.
    ember::ContentRules::Require(type, "maxHealth", "must be above 0",
                                 [](const Meltable& meltable) { return meltable.maxHealth > 0; });
    ember::ContentRules::Require(type, "metalAmount", "must be at least 0",
                                 [](const Meltable& meltable) { return meltable.metalAmount >= 0; });
    ember::ContentRules::Require(type, "bulletData.bulletCount", "must be 1 to 1000", [](const Meltable& meltable) {
        const int bullets = meltable.bulletData->DefaultBulletCount();
        return bullets >= 1 && bullets <= kMostBullets;
    });
}

// With 100 health and 25 left this gives 0.75. The last hit can push the health below 0, hence the
// clamp.
float Meltable::Burnt() const { return maxHealth > 0 ? ember::Mathf::Clamp01(1 - currentHealth / maxHealth) : 0; }

void Meltable::Start() {
    // Until this line runs the health is 0, which Burnt would read as fully burnt.
    currentHealth = maxHealth;
    bulletData->SetDamage(metalAmount);
}

void Meltable::Update() {
    if (takingDamage) TakeDamage();
}

void Meltable::LateUpdate() { takingDamage = false; }

void Meltable::OnParticleCollision(ember::GameObject&) { takingDamage = true; }

void Meltable::TakeDamage() {
    // Scaled by frame time, so 100 health under a fire of 20 a second lasts 5 s of contact at any
    // frame rate.
    currentHealth -= ember::Time::deltaTime() * fireDamage.Value();
    // Metal's override goes on to its mesh step after this returns, even when Melt has run, so
    // Melt must leave the object alive.
    if (currentHealth <= 0) Melt();
}

void Meltable::Melt() {
    // One line per melt: a played run can be followed from its log.
    ember::Debug::Log(gameObject().name() + " melted");
    // PendingMeltBar skips inactive objects, so hiding this one takes its burnt share out of the
    // bar's sum as Melted adds the full metal to the stage.
    gameObject().SetActive(false);
    SpawnProduct();
    SpawnMeltText();
    StageControl::Instance()->Melted(metalAmount);
    LevelBonusManager::Instance()->CheckDrop(transform().position());
}

void Meltable::SpawnProduct() {
    const ember::Ref<Product> product(Poolable::Get<Product>());
    product->SetBulletData(bulletData);
    product->SetColor();
    product->transform().SetPosition(transform().position());
    product->gameObject().SetActive(true);
    // Raised last, because a listener such as Player::CollectProduct reads the load from the
    // product at once and starts its flight from where it stands.
    gameEventParam->Raise(&product->gameObject());
}

void Meltable::SpawnMeltText() {
    const ember::Ref<MeltText> text(Poolable::Get<MeltText>());
    text->transform().SetPosition(transform().position());
    text->gameObject().SetActive(true);
    text->SetText(metalAmount);
}
