// PrimitiveMesh: the built-in meshes a level designer places, each with its molten form, at the sizes they expect:
// Cube 1 x 1 x 1, Sphere diameter 1, Cylinder and Capsule diameter 1 and height 2 (all centred on the origin),
// Plane 10 x 10 on y = 0 facing up (10 x 10 cells), Quad 1 x 1 in the xy plane facing -z, toward a camera that
// looks down +z. Built once on first use, on the CPU.
#pragma once

#include "ember/mesh/MeshData.h"
#include "ember/reflect/EnumNames.h"

#include <array>
#include <string_view>

namespace ember {

class PrimitiveMesh {
public:
    enum class Kind { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
    static constexpr std::array<Kind, 6> kKinds{Kind::Cube,    Kind::Sphere, Kind::Cylinder,
                                                Kind::Capsule, Kind::Plane,  Kind::Quad};

    // Facets round the axis of the sphere, cylinder and capsule as the renderer's own primitives have them.
    static constexpr int kRoundSegments = 32;
    static constexpr int kMinRoundSegments = 4;

    static const MeshData& Get(Kind kind);
    // A fresh copy with fewer facets round (for low-poly models); throws std::invalid_argument outside 4..32.
    static MeshData Build(Kind kind, int roundSegments);

    static std::string_view Name(Kind kind);
    // Throws std::invalid_argument naming the unknown primitive.
    static Kind FromName(std::string_view name);
};

} // namespace ember

EMBER_ENUM_NAMES(ember::PrimitiveMesh::Kind, {"Cube", ember::PrimitiveMesh::Kind::Cube},
                 {"Sphere", ember::PrimitiveMesh::Kind::Sphere}, {"Cylinder", ember::PrimitiveMesh::Kind::Cylinder},
                 {"Capsule", ember::PrimitiveMesh::Kind::Capsule}, {"Plane", ember::PrimitiveMesh::Kind::Plane},
                 {"Quad", ember::PrimitiveMesh::Kind::Quad});
