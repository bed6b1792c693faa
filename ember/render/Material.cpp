/*
 * Binds a material's three gradient colours to named editor fields; the class has no setters for
 * them.
 */
#include "ember/render/Material.h"

EMBER_DEFINE_TYPE(ember::Material)

namespace ember {

void Material::Describe(TypeBuilder<Material>& type) {
    type.Editor("topColor", &Material::topColor_)
        .Editor("horizonColor", &Material::horizonColor_)
        .Editor("bottomColor", &Material::bottomColor_);
}

} // namespace ember
