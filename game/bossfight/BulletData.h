// BulletData: one ammunition load (damage, colour, bullet count). Made by a meltable object and shared, not
// copied, by its product, the machine's product store and the minigun belt: every holder sees the same counts.
#pragma once

#include "ember/math/Color.h"
#include "ember/reflect/TypeMacros.h"

class BulletData {
    EMBER_RECORD(BulletData)
public:
    ember::Color Color() const { return color; }
    float Damage() const { return damage; }
    // Bullets still to be made from this load; DefaultBulletCount is the full count.
    int BulletCount() const { return currentBulletCount; }
    int DefaultBulletCount() const { return bulletCount; }

    void SetBulletData() { currentBulletCount = bulletCount; }
    // The belt stops at 0 itself; nothing here guards the count.
    void ProduceBullet() { currentBulletCount -= 1; }
    void SetDamage(float value) { damage = value; }

private:
    float damage{};
    ember::Color color{};
    int bulletCount{};
    int currentBulletCount{};
};
