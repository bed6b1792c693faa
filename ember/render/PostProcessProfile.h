// PostProcessProfile: a set of screen effects that a post-processing volume applies. Levels swap whole profiles,
// so a profile is known by its identity; the renderer has no screen effects yet.
#pragma once

#include "ember/core/Asset.h"

namespace ember {

class PostProcessProfile : public Asset {
    EMBER_TYPE(PostProcessProfile, Asset)
};

} // namespace ember
