/*
 * Registers a load's fields for reflection, marking which are set in the editor and which change
 * in play.
 */
#include "game/bossfight/BulletData.h"

EMBER_DEFINE_TYPE(BulletData)

void BulletData::Describe(ember::TypeBuilder<BulletData>& type) {
    EMBER_FIELD(type, Runtime, damage);
    EMBER_FIELD(type, Editor, color, "the colour of the lump and of the bullets the load becomes");
    EMBER_FIELD(type, Editor, bulletCount,
                "bullets the load becomes on the belt, sharing its damage equally (1 to 1000)");
    // Stays 0 until SetBulletData copies the full count into it.
    EMBER_FIELD(type, Runtime, currentBulletCount);
}
