// MeltText: The floating text a melted object shows. Pooled by type.
#pragma once

#include "game/pools/Poolable.h"

class MeltText : public Poolable {
    EMBER_TYPE(MeltText, Poolable)
};
