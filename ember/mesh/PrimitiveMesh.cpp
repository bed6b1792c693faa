/*
 * Generates the six built-in primitives as vertex sheets and caps, and maps their kinds to names
 * and back. Except for the cylinder's caps, the shapes come from AddSheet, which calls a function
 * for each grid point and joins the points into triangles. Build picks the shape and adds its
 * molten form; Get keeps one finished set at full detail for the whole program. The order of
 * columns and rows in each vertex function decides which way the surface faces, so swapping them
 * turns a shape inside out.
 */
#include "ember/mesh/PrimitiveMesh.h"

#include "ember/math/Mathf.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace ember {

namespace {

// The plane is 10 units wide, so each cell is 1 unit and the sheet has 11 x 11 vertices.
constexpr int kPlaneCells = 10;

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// A (columns + 1) x (rows + 1) sheet of vertices from vertexAt(column, row). The caller orders its parameters so that
// cross(d/dcolumn, d/drow) points outward; triangles that collapse to nothing (at a pole) are left out.
template <class VertexAt> void AddSheet(MeshData& mesh, int columns, int rows, VertexAt vertexAt) {
    // Taken before any vertex is added, so several sheets can go into one mesh, as the cube's
    // faces do.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (int row = 0; row <= rows; ++row) {
        // Runs one past the last cell. On a round shape that extra column lies on top of column 0,
        // but has vertices of its own.
        for (int column = 0; column <= columns; ++column) {
            const Vertex v = vertexAt(column, row);
            mesh.positions.push_back(v.position);
            mesh.normals.push_back(v.normal);
        }
    }
    const auto index = [&](int column, int row) {
        // Rows are stored one after another: with 4 columns a row holds 5 vertices, so column 1 of
        // row 2 is base + 11.
        return base + static_cast<std::uint32_t>(row * (columns + 1) + column);
    };
    const auto addTriangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3& pa = mesh.positions[a];
        // At a pole a whole row shares one point, so one of the two triangles in each cell there
        // has no area.
        if (glm::length(glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa)) < 1.0e-9f) return;
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Both triangles share the diagonal from this corner to the opposite one and go round
            // the same way, so they face the same side.
            addTriangle(index(column, row), index(column + 1, row), index(column + 1, row + 1));
            addTriangle(index(column, row), index(column + 1, row + 1), index(column, row + 1));
        }
    }
}

// The point of the unit sphere at longitude `around` (0 at +z, growing toward +x) and latitude `up`.
glm::vec3 SpherePoint(float around, float up) {
    return {Mathf::Cos(up) * Mathf::Sin(around), Mathf::Sin(up), Mathf::Cos(up) * Mathf::Cos(around)};
}

// Column 8 of 32 is a quarter turn, which SpherePoint places at +x.
float Around(int column, int segments) { return glm::two_pi<float>() * static_cast<float>(column) / segments; }

MeshData BuildCube() {
    MeshData mesh;
    // Each face as (normal, u, v) with cross(u, v) = normal.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)},
        {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
        {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
        {glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), glm::vec3(1, 0, 0)},
    }};
    // Each face gets four vertices of its own, 24 in all, so the normals stay flat and the edges
    // hard.
    for (const auto& [normal, u, v] : faces) {
        // Named copies: clang 14 cannot capture structured bindings.
        AddSheet(mesh, 1, 1, [normal = normal, u = u, v = v](int column, int row) {
            // Maps 0 and 1 to -1 and +1 along u and v. On the +x face, column 0 and row 0 give
            // (0.5, -0.5, -0.5).
            return Vertex{0.5f * (normal + u * (2.0f * column - 1.0f) + v * (2.0f * row - 1.0f)), normal};
        });
    }
    return mesh;
}

MeshData BuildSphere(int segments) {
    MeshData mesh;
    // Half as many steps from pole to pole as round the axis: 10 segments give 5 rings.
    const int rings = segments / 2;
    AddSheet(mesh, segments, rings, [=](int column, int row) {
        // Row 0 is the south pole at -pi/2 and the last row the north pole at +pi/2. With columns
        // going from +z toward +x and rows going up, the sheet faces outward.
        const float up = glm::pi<float>() * (static_cast<float>(row) / rings - 0.5f);
        const glm::vec3 n = SpherePoint(Around(column, segments), up);
        return Vertex{0.5f * n, n};
    });
    return mesh;
}

// Adds a fan of triangles round a centre vertex. The rim gets its own vertices with the cap's
// normal, as sharing those of the side would round off the edge.
void AddCap(MeshData& mesh, float y, float direction, int segments) {
    const glm::vec3 normal(0.0f, direction, 0.0f);
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.emplace_back(0.0f, y, 0.0f);
    mesh.normals.push_back(normal);
    for (int column = 0; column <= segments; ++column) {
        mesh.positions.push_back(0.5f * SpherePoint(Around(column, segments), 0.0f) + glm::vec3(0.0f, y, 0.0f));
        mesh.normals.push_back(normal);
    }
    // Rim vertices are centre + 1 to centre + segments + 1. The last one repeats the first point,
    // so the final triangle closes the ring without wrapping the index.
    for (std::uint32_t i = 1; i <= static_cast<std::uint32_t>(segments); ++i) {
        // The rim runs from +z toward +x, so centre, i, i + 1 faces up; the bottom cap swaps the
        // last two to face down.
        if (direction > 0)
            mesh.indices.insert(mesh.indices.end(), {centre, centre + i, centre + i + 1});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, centre + i + 1, centre + i});
    }
}

MeshData BuildCylinder(int segments) {
    MeshData mesh;
    AddSheet(mesh, segments, 1, [=](int column, int row) {
        // Latitude 0 keeps the normal horizontal, so the side is shaded round with no tilt at the
        // caps.
        const glm::vec3 n = SpherePoint(Around(column, segments), 0.0f);
        return Vertex{0.5f * n + glm::vec3(0.0f, row == 0 ? -1.0f : 1.0f, 0.0f), n};
    });
    AddCap(mesh, 1.0f, 1.0f, segments);
    AddCap(mesh, -1.0f, -1.0f, segments);
    return mesh;
}

MeshData BuildCapsule(int segments) {
    MeshData mesh;
    // Two hemispheres of radius 0.5 pulled 0.5 apart; the band between the two equator rows is the straight part.
    const int rowsPerCap = std::max(segments / 4, 1);
    AddSheet(mesh, segments, 2 * rowsPerCap + 1, [=](int column, int row) {
        const bool top = row > rowsPerCap;
        // The equator appears twice, once per hemisphere. With 2 rows per cap, rows 0 to 2 run
        // from -90 to 0 degrees around y = -0.5, and rows 3 to 5 from 0 to 90 degrees around y =
        // 0.5.
        const int capRow = top ? row - 1 : row;
        const float up = glm::half_pi<float>() * (static_cast<float>(capRow) / rowsPerCap - 1.0f);
        const glm::vec3 n = SpherePoint(Around(column, segments), up);
        return Vertex{0.5f * n + glm::vec3(0.0f, top ? 0.5f : -0.5f, 0.0f), n};
    });
    return mesh;
}

MeshData BuildPlane() {
    MeshData mesh;
    constexpr float cell = 10.0f / kPlaneCells;
    AddSheet(mesh, kPlaneCells, kPlaneCells, [](int column, int row) {
        // Columns run along z and rows along x, because cross(z, x) is +y and the plane has to
        // face up.
        return Vertex{{row * cell - 5.0f, 0.0f, column * cell - 5.0f}, {0.0f, 1.0f, 0.0f}};
    });
    return mesh;
}

MeshData BuildQuad() {
    MeshData mesh;
    AddSheet(mesh, 1, 1, [](int column, int row) {
        // Columns run along y and rows along x, because cross(y, x) is -z, the side the quad
        // faces.
        return Vertex{{row - 0.5f, column - 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f}};
    });
    return mesh;
}

} // namespace

MeshData PrimitiveMesh::Build(Kind kind, int roundSegments) {
    // Checked for all kinds, so even a cube, which has no round facets, is refused with 40
    // segments.
    if (roundSegments < kMinRoundSegments || roundSegments > kRoundSegments)
        throw std::invalid_argument(fmt::format("PrimitiveMesh: {} segments round, expected {}..{}", roundSegments,
                                                kMinRoundSegments, kRoundSegments));
    MeshData mesh;
    switch (kind) {
    case Kind::Cube: mesh = BuildCube(); break;
    case Kind::Sphere: mesh = BuildSphere(roundSegments); break;
    case Kind::Cylinder: mesh = BuildCylinder(roundSegments); break;
    case Kind::Capsule: mesh = BuildCapsule(roundSegments); break;
    case Kind::Plane: mesh = BuildPlane(); break;
    case Kind::Quad: mesh = BuildQuad(); break;
    }
    // Also validates the arrays, so a slip in a generator throws here.
    mesh.GenerateMoltenForm();
    return mesh;
}

// The first call builds all six at 32 segments, and C++ runs that initialization once even when
// threads race for it. The reference stays valid until the program's statics are destroyed. Each
// mesh sits at its enum value, so the values must stay within 0 to the size of kKinds less one;
// at() throws for others.
const MeshData& PrimitiveMesh::Get(Kind kind) {
    static const std::array<MeshData, kKinds.size()> meshes = [] {
        std::array<MeshData, kKinds.size()> built;
        for (const Kind k : kKinds) built[static_cast<std::size_t>(k)] = Build(k, kRoundSegments);
        return built;
    }();
    return meshes.at(static_cast<std::size_t>(kind));
}

std::string_view PrimitiveMesh::Name(Kind kind) {
    switch (kind) {
    case Kind::Cube: return "Cube";
    case Kind::Sphere: return "Sphere";
    case Kind::Cylinder: return "Cylinder";
    case Kind::Capsule: return "Capsule";
    case Kind::Plane: return "Plane";
    case Kind::Quad: return "Quad";
    }
    // Reached only by a value outside the enum, such as one cast from a bad integer.
    throw std::invalid_argument(fmt::format("PrimitiveMesh: unknown kind {}", static_cast<int>(kind)));
}

// Compares with Name for each entry of kKinds, so the match is exact, including case, and a kind
// has to be in both to be found.
PrimitiveMesh::Kind PrimitiveMesh::FromName(std::string_view name) {
    for (const Kind kind : kKinds)
        if (Name(kind) == name) return kind;
    throw std::invalid_argument(fmt::format(
        "PrimitiveMesh: unknown primitive \"{}\" (expected Cube, Sphere, Cylinder, Capsule, Plane or Quad)", name));
}

} // namespace ember
