// Texture: an image asset, named where content needs one (an app icon). The renderer draws flat colours and
// samples no textures, so a texture is its name alone.
#pragma once

#include "ember/core/Asset.h"

namespace ember {

class Texture : public Asset {
    EMBER_TYPE(Texture, Asset)
};

} // namespace ember
