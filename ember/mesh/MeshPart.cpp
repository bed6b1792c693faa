/*
 * Registers the fields of a mesh piece with the reflection system, each as an editor field with a
 * line of help; the defaults stay in the header.
 */
#include "ember/mesh/MeshPart.h"

#include "ember/mesh/Mesh.h"

namespace ember {

EMBER_DEFINE_TYPE(MeshPart)

void MeshPart::Describe(TypeBuilder<MeshPart>& type) {
    EMBER_FIELD(type, Editor, primitive, "the built-in shape of the piece, when mesh is not set");
    EMBER_FIELD(type, Editor, mesh, "another mesh asset to use as the piece (none: the primitive)");
    EMBER_FIELD(type, Editor, position, "metres from the whole's middle to the piece's");
    EMBER_FIELD(type, Editor, rotation, "degrees about x, then y, then z, the piece is turned inside the whole");
    EMBER_FIELD(type, Editor, scale, "the piece's size along each axis, as times a primitive's own (1 across)");
    EMBER_FIELD(type, Editor, color, "the piece's own colour");
    // The help text enforces nothing; its range is the one PrimitiveMesh::Build accepts, which
    // throws std::invalid_argument outside it.
    EMBER_FIELD(type, Editor, segments, "facets round a round primitive (4 to 32)");
}

} // namespace ember
