// Product: A molten product that flies onto the machine and carries an ammunition load. Pooled by type.
#pragma once

#include "game/pools/Poolable.h"

class Product : public Poolable {
    EMBER_TYPE(Product, Poolable)
};
