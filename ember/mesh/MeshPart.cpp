#include "ember/mesh/MeshPart.h"

#include "ember/mesh/Mesh.h"

namespace ember {

EMBER_DEFINE_TYPE(MeshPart)

void MeshPart::Describe(TypeBuilder<MeshPart>& type) {
    type.Editor("primitive", &MeshPart::primitive, "the built-in shape of the piece, when mesh is not set")
        .Editor("mesh", &MeshPart::mesh, "another mesh asset to use as the piece (none: the primitive)")
        .Editor("position", &MeshPart::position, "metres from the whole's middle to the piece's")
        .Editor("rotation", &MeshPart::rotation,
                "degrees about x, then y, then z, the piece is turned inside the whole")
        .Editor("scale", &MeshPart::scale, "the piece's size along each axis, as times a primitive's own (1 across)")
        .Editor("color", &MeshPart::color, "the piece's own colour")
        .Editor("segments", &MeshPart::segments, "facets round a round primitive (4 to 32)");
}

} // namespace ember
