// PostProcessProfile: the look a post-processing volume gives a level. Levels swap whole profiles, so a profile is
// known by its identity alone: it holds no effect of its own for the renderer to draw.
#pragma once

#include "ember/core/Asset.h"

namespace ember {

class PostProcessProfile : public Asset {
    EMBER_TYPE(PostProcessProfile, Asset)
};

} // namespace ember
