// PostProcessVolume: the scene's holder of the post-processing profile in force. The profile may be swapped at
// run time (a level bringing its own look) and may be none.
#pragma once

#include "ember/core/Component.h"
#include "ember/core/Ref.h"
#include "ember/render/PostProcessProfile.h"

namespace ember {

class PostProcessVolume : public Component {
    EMBER_TYPE(PostProcessVolume, Component)
public:
    PostProcessProfile* profile() const { return profile_.Get(); }
    void SetProfile(PostProcessProfile* profile) { profile_ = profile; }

private:
    Ref<PostProcessProfile> profile_;
};

} // namespace ember
