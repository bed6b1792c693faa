/*
 * Registers the fields of MeshPart with the reflection system, tying each member to a name; the
 * defaults stay with the member declarations in the header.
 */
#include "ember/mesh/MeshPart.h"

#include "ember/mesh/Mesh.h"

namespace ember {

EMBER_DEFINE_TYPE(MeshPart)

void MeshPart::Describe(TypeBuilder<MeshPart>& type) {
    type.Editor("primitive", &MeshPart::primitive)
        .Editor("mesh", &MeshPart::mesh)
        .Editor("position", &MeshPart::position)
        .Editor("rotation", &MeshPart::rotation)
        .Editor("scale", &MeshPart::scale)
        .Editor("color", &MeshPart::color)
        .Editor("segments", &MeshPart::segments);
}

} // namespace ember
