#include "game/bossfight/BulletData.h"

EMBER_DEFINE_TYPE(BulletData)

void BulletData::Describe(ember::TypeBuilder<BulletData>& type) {
    type.Runtime("damage", &BulletData::damage)
        .Editor("color", &BulletData::color, "the colour of the lump and of the bullets the load becomes")
        .Editor("bulletCount", &BulletData::bulletCount,
                "bullets the load becomes on the belt, sharing its damage equally (1 to 1000)")
        .Runtime("currentBulletCount", &BulletData::currentBulletCount);
}
