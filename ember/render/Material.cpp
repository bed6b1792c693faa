/*
 * Registers the material type and describes its three gradient colours as fields; the class has
 * getters for them but no setters.
 */
#include "ember/render/Material.h"

EMBER_DEFINE_TYPE(ember::Material)

namespace ember {

void Material::Describe(TypeBuilder<Material>& type) {
    EMBER_FIELD(type, Editor, topColor_, "the sky's colour overhead");
    EMBER_FIELD(type, Editor, horizonColor_, "the sky's colour level with the eye");
    EMBER_FIELD(type, Editor, bottomColor_, "the sky's colour below");
}

} // namespace ember
