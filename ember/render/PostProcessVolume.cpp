/*
 * Registers PostProcessVolume with the type system and describes its one field, the profile.
 */
#include "ember/render/PostProcessVolume.h"

EMBER_DEFINE_TYPE(ember::PostProcessVolume)

namespace ember {

void PostProcessVolume::Describe(TypeBuilder<PostProcessVolume>& type) {
    EMBER_FIELD(type, Editor, profile_, "the post-processing look applied to the view");
}

} // namespace ember
