// Bullet: A minigun bullet flying from the belt to its enemy. Pooled by type.
#pragma once

#include "game/pools/Poolable.h"

class Bullet : public Poolable {
    EMBER_TYPE(Bullet, Poolable)
};
