#include "ember/render/Material.h"

EMBER_DEFINE_TYPE(ember::Material)

namespace ember {

void Material::Describe(TypeBuilder<Material>& type) {
    type.Editor("topColor", &Material::topColor_, "the sky's colour overhead")
        .Editor("horizonColor", &Material::horizonColor_, "the sky's colour level with the eye")
        .Editor("bottomColor", &Material::bottomColor_, "the sky's colour below");
}

} // namespace ember
