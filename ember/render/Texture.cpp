/*
 * Registers the texture type with reflection, adding no fields.
 */
#include "ember/render/Texture.h"

EMBER_DEFINE_TYPE(ember::Texture)

namespace ember {

void Texture::Describe(TypeBuilder<Texture>&) {}

} // namespace ember
