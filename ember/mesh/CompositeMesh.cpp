/*
 * Bakes a list of placed parts into one mesh: each part's geometry is copied, moved into the space
 * of the whole, tinted and appended in list order. All changes are made to the copy, so a mesh
 * asset used by several parts keeps its own data. A part that cannot be placed throws, and no
 * half-built mesh comes out.
 */
#include "ember/mesh/CompositeMesh.h"

#include "ember/math/Matrix4x4.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <utility>

namespace ember {

EMBER_DEFINE_TYPE(CompositeMesh)

void CompositeMesh::Describe(TypeBuilder<CompositeMesh>& type) {
    EMBER_FIELD(type, Editor, parts_, "the pieces the mesh is built from, each placed inside the whole");
}

MeshData CompositeMesh::Build() const {
    if (parts_.empty()) throw std::invalid_argument("a composed mesh needs at least one part");
    MeshData whole;
    for (const MeshPart& part : parts_) {
        const Mesh* asset = part.mesh.Get();
        // An assigned mesh asset wins; primitive and segments count only when there is none.
        MeshData piece = asset ? asset->data() : PrimitiveMesh::Build(part.primitive, part.segments);
        // Parts that hold other compositions multiply; the whole is refused before it outgrows the memory.
        MeshData::CheckSize(whole.positions.size() + piece.positions.size(),
                            whole.indices.size() + piece.indices.size(), "the composed mesh");
        const glm::mat4 model = glm::make_mat4(Matrix4x4::TRS(part.position, part.rotation, part.scale).data());
        const glm::mat3 linear(model);
        const float determinant = glm::determinant(linear);
        if (determinant == 0.0f) throw std::invalid_argument("a part is scaled to nothing");
        // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1,
        // 1) the normal (1, 1, 0) becomes (0.5, 1, 0) before normalising. It needs the non-zero
        // determinant checked above.
        const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        for (glm::vec3& p : piece.positions) p = glm::vec3(model * glm::vec4(p, 1.0f));
        for (glm::vec3& n : piece.normals) n = glm::normalize(normalMatrix * n);
        // A mirroring scale turns the triangles inside out unless their winding turns too.
        if (determinant < 0.0f)
            for (std::size_t t = 0; t < piece.indices.size(); t += 3)
                std::swap(piece.indices[t + 1], piece.indices[t + 2]);
        const glm::vec4 tint(part.color.r, part.color.g, part.color.b, part.color.a);
        // Vertices without a colour start white, so the tint shows unchanged on them.
        piece.colors.resize(piece.positions.size(), glm::vec4(1.0f));
        for (glm::vec4& c : piece.colors) c *= tint;
        whole.Append(piece);
    }
    return whole;
}

} // namespace ember
