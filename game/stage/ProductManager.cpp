#include "game/stage/ProductManager.h"

EMBER_DEFINE_TYPE(ProductManager)

void ProductManager::Describe(ember::TypeBuilder<ProductManager>& type) {
    type.Method("FillBullets", &ProductManager::FillBullets);
}

void ProductManager::FillBullets() { bulletDataList.clear(); }
