#include "game/stage/Product.h"

EMBER_DEFINE_TYPE(Product)

void Product::Describe(ember::TypeBuilder<Product>&) {}
