// MeshPart: one piece of a composed mesh: a built-in primitive, or another mesh asset when `mesh` is set, placed
// by position, rotation (euler degrees) and scale inside the whole, in its own colour. A round primitive has
// `segments` facets round (4..32; a low-poly 10 unless set).
#pragma once

#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"
#include "ember/mesh/PrimitiveMesh.h"
#include "ember/reflect/TypeMacros.h"

namespace ember {

class Mesh;

struct MeshPart {
    EMBER_RECORD(MeshPart)

    PrimitiveMesh::Kind primitive = PrimitiveMesh::Kind::Cube;
    Ref<Mesh> mesh;
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    Color color = Color::white();
    int segments = 10;
};

} // namespace ember
