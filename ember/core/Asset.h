// Asset: a data object authored outside any scene (an event, a shared variable, a settings record). Assets
// live as long as the world, across scene loads.
#pragma once

#include "ember/core/Object.h"

namespace ember {

class Asset : public Object {
    EMBER_TYPE(Asset, Object)
};

} // namespace ember
