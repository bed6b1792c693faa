/*
 * Colour and full bullet count are authored; damage and the remaining count are filled in at run
 * time.
 */
#include "game/stage/BulletData.h"

EMBER_DEFINE_TYPE(BulletData)

void BulletData::Describe(ember::TypeBuilder<BulletData>& type) {
    type.Runtime("damage", &BulletData::damage)
        .Editor("color", &BulletData::color)
        .Editor("bulletCount", &BulletData::bulletCount)
        .Runtime("currentBulletCount", &BulletData::currentBulletCount);
}
