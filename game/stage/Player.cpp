/*
 * Runs the machine through a level: its look, its fire, its pace and the products it collects.
 * Start derives the look and the fire damage from the upgrades, and Update then sets the pace and
 * the haptic pulse from the emitters' contact. Products arrive through the event listener hooked
 * up in Awake. When NextLevelCreated fires, ResetPlayer undoes what the level changed and derives
 * look and damage again, so both setters must stay repeatable.
 */
#include "game/stage/Player.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/services/Haptics.h"
#include "ember/tween/Tweens.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/events/GameEventListenerParam.h"
#include "game/framework/helpers/TransformExtensions.h"
#include "game/stage/Product.h"

#include <algorithm>
#include <climits>

EMBER_DEFINE_TYPE(Player)

void Player::Describe(ember::TypeBuilder<Player>& type) {
    EMBER_FIELD(type, Runtime, controller);
    EMBER_FIELD(type, Editor, fireParticles, "the machine's fire emitters, put out and lit again with the phases");
    EMBER_FIELD(type, Editor, damage,
                "the fire's damage a second, set at the start to baseDamage plus damagePerLevel per fire upgrade");
    EMBER_FIELD(type, Editor, damagePerLevel, "fire damage a second each fire upgrade level adds");
    EMBER_FIELD(type, Editor, baseDamage, "fire damage a second before upgrades");
    EMBER_FIELD(type, Editor, back, "where on the machine collected lumps land");
    EMBER_FIELD(type, Runtime, startPos);
    EMBER_FIELD(type, Runtime, productManager);
    EMBER_FIELD(
        type, Editor, machineLevels,
        "the machine's looks, one shown per machine level (bonus levels plus bought ones), the last for all above");
    EMBER_FIELD(type, Editor, machineUpgrade, "the upgrade whose level picks the machine's look");
    EMBER_FIELD(type, Editor, fireUpgrade, "the upgrade whose level adds damagePerLevel to the fire");
    EMBER_FIELD(type, Editor, collectParticle, "particles played when a lump lands on the machine");
    EMBER_FIELD(type, Runtime, bonusLevel);
    // The names are registered as strings, so renaming a method in C++ leaves the name given here
    // unchanged.
    type.Method("SetMahcineLevel", &Player::SetMahcineLevel);
    type.Method("SetFireDamage", &Player::SetFireDamage);
    type.Method("CollectProduct", &Player::CollectProduct);
    type.Method("DisableFire", &Player::DisableFire);
    type.Method("GetBonusLevel", &Player::GetBonusLevel)
        .NeedsBeside<IOController>()
        .NeedsBeside<ProductManager>()
        .NeedsBeside<GameEventListenerParam>();
}

void Player::Awake() {
    controller = GetComponent<IOController>();
    productManager = GetComponent<ProductManager>();
    const ember::Ref<Player> self(this);
    ember::Ref<GameEventListenerParam>(GetComponent<GameEventListenerParam>())
        ->response()
        .AddListener([self](ember::GameObject* product) { self->CollectProduct(product); });
}

void Player::Start() {
    Orvane::Core::EventManager::NextLevelCreated.Subscribe(this, &Player::ResetPlayer);
    // Taken once, before any reset, because ResetPlayer puts the machine back here for each new
    // level.
    startPos = transform().position();
    SetMahcineLevel();
    SetFireDamage();
}

void Player::Update() { SlowMode(); }

void Player::SetMahcineLevel() {
    const int last = static_cast<int>(machineLevels.size()) - 1;
    // Summed wide: an upgrade level near the top of the ints plus a drop would overflow.
    const long long wanted = static_cast<long long>(bonusLevel) + machineUpgrade->Level();
    // With three looks, last is 2, so a bonus of 1 plus an upgrade level of 3 makes 4 and shows
    // look 2. The sum is cut to INT_MAX before the cast, which would otherwise lose its high bits.
    const int level = ember::Mathf::Clamp(static_cast<int>(std::min<long long>(wanted, INT_MAX)), 0, last);
    for (int i = 0; i <= last; ++i) machineLevels[static_cast<size_t>(i)]->SetActive(i == level);
}

void Player::SetFireDamage() {
    // A base of 10 with 2.5 a level and a fire upgrade at level 4 makes 20 a second. Bonus levels
    // play no part here; they change the look alone.
    damage.SetValue(baseDamage + damagePerLevel * static_cast<float>(fireUpgrade->Level()));
}

bool Player::Melting() const {
    return std::any_of(fireParticles.begin(), fireParticles.end(),
                       [](const ember::Ref<FireParticle>& fire) { return fire->Melting(); });
}

// Runs every frame, so the controller gets the same call over and over while the contact lasts,
// and both calls must bear repeating.
void Player::SlowMode() {
    if (Melting()) {
        controller->EnableSlowMode();
        ember::Haptics::LightImpact();
    } else {
        controller->DisableSlowMode();
    }
}

void Player::CollectProduct(ember::GameObject* product) {
    const ember::Ref<Product> collected(ember::Ref<ember::GameObject>(product)->GetComponent<Product>());
    // The load is stored before the flight begins, so the count of bullets does not wait for the
    // jump, which is for show.
    productManager->AddBulletData(collected->BulletData());
    ember::Transform& flight = collected->transform();
    // As a child of the machine the product travels along with it, and the jump can aim at a fixed
    // local point while the machine drives.
    flight.SetParent(&transform(), true);
    const ember::Vector3 landing = back->transform().position();
    flight.LookAt(ember::Vector3(landing.x, 0, landing.z));
    const ember::Ref<Player> self(this);
    // The goal is back's position relative to its own parent, so it fits the product's new parent
    // as long as back is a direct child of the machine. The callback runs after the jump ends and
    // holds its own references to the product and the machine.
    ember::Tweens::LocalJump(flight, back->transform().localPosition(), 2, 1, 0.5f).OnComplete([collected, self] {
        collected->ReturnToPool();
        self->collectParticle->Play();
    });
}

void Player::DisableFire() {
    // Switches off the emitters' whole objects; EnableFire, called from ResetPlayer, lights them
    // again for the next level.
    for (const auto& fire : fireParticles) fire->gameObject().SetActive(false);
}

void Player::EnableFire() {
    for (const auto& fire : fireParticles) fire->gameObject().SetActive(true);
}

void Player::GetBonusLevel() {
    // Raises the level rather than returning it. The count may pass the number of looks, since
    // SetMahcineLevel clamps the sum.
    bonusLevel += 1;
    SetMahcineLevel();
}

void Player::ResetPlayer() {
    gameObject().SetActive(false);
    TransformExtensions::ResetTransform(transform());
    // Comes after ResetTransform so that startPos is the position that stands.
    transform().SetPosition(startPos);
    // Must be cleared before SetMahcineLevel, which adds it to the upgrade level.
    bonusLevel = 0;
    gameObject().SetActive(true);
    SetMahcineLevel();
    // A won level has taken the fire upgrade back to its first level; the fire must follow it as the model does.
    SetFireDamage();
    EnableFire();
}
