/*
 * Hands the collected loads to the minigun's belt, then empties the list so that no load is handed
 * over twice.
 */
#include "game/stage/ProductManager.h"

#include "game/bossfight/MiniGunBulletManager.h"

EMBER_DEFINE_TYPE(ProductManager)

void ProductManager::Describe(ember::TypeBuilder<ProductManager>& type) {
    type.Method("FillBullets", &ProductManager::FillBullets).NeedsInScene<MiniGunBulletManager>();
}

void ProductManager::FillBullets() {
    MiniGunBulletManager::Instance()->FillBullets(bulletDataList);
    bulletDataList.clear();
}
