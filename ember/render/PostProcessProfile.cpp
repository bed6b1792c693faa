/*
 * Registers the profile type; its Describe binds no fields.
 */
#include "ember/render/PostProcessProfile.h"

EMBER_DEFINE_TYPE(ember::PostProcessProfile)

namespace ember {

void PostProcessProfile::Describe(TypeBuilder<PostProcessProfile>&) {}

} // namespace ember
