/*
 * Checks six primitive shapes and the rules MeshData keeps for melting. The parameterised tests
 * share one fixture, which looks up the mesh of the current Shape and only reads it, through
 * BoundsAt, PositionAt and NormalAt at weights from 0 (intact) to 100 (molten). They cover size,
 * winding, the puddle's form, seams that must not open and linear blending. The plain tests at the
 * end cover refusals: unknown names, weights out of range, vertices past the end, and arrays that
 * disagree, for which they break a small hand-built triangle.
 */
#include "ember/mesh/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

namespace ember {
namespace {

using Kind = PrimitiveMesh::Kind;

// A primitive kind with the corners of its expected intact bounds.
struct Shape {
    Kind kind;
    glm::vec3 min;
    glm::vec3 max;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shape.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Shape& shape, std::ostream* os) { *os << PrimitiveMesh::Name(shape.kind); }

class PrimitiveShape : public testing::TestWithParam<Shape> {
protected:
    // GoogleTest makes a new fixture for each test and sets the parameter before constructing it,
    // so GetParam() works in this initialiser.
    const MeshData& mesh = PrimitiveMesh::Get(GetParam().kind);
};

// Runs every TEST_P below once per shape. Plane and Quad are flat, so one of their extents is 0
// and the checks have to hold for that too. The last argument turns the kind's name into the test
// name, which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Every, PrimitiveShape,
                         testing::Values(Shape{Kind::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                         Shape{Kind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                         Shape{Kind::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                                         Shape{Kind::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                                         Shape{Kind::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                                         Shape{Kind::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
                         [](const auto& info) { return std::string(PrimitiveMesh::Name(info.param.kind)); });

// Compares each axis on its own so that a failure shows which one is off. A tolerance of 0 demands
// equality.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Distance from the vertical axis through the origin, the measure of how far a vertex has spread.
float Horizontal(const glm::vec3& p) { return std::hypot(p.x, p.z); }

TEST_P(PrimitiveShape, HasTheSizeALevelDesignerExpects) {
    const MeshData::Bounds bounds = mesh.BoundsAt(0.0f);
    ExpectNear(bounds.min, GetParam().min, 1.0e-5f);
    ExpectNear(bounds.max, GetParam().max, 1.0e-5f);
}

TEST_P(PrimitiveShape, TrianglesAreWoundClockwiseAroundTheirNormals) {
    // These assertions come first because the loop below reads normals and indices in threes
    // without checking again.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (const glm::vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1.0e-5f);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // Must precede the cross product, which would otherwise read past the end of positions on
        // a bad index.
        ASSERT_LT(std::max({a, b, c}), mesh.positions.size());
        // With unit vectors the dot product below is a cosine, so 0.5 allows a smooth normal to
        // lean up to 60 degrees from its face. A triangle without area gives NaN, which fails the
        // comparison.
        const glm::vec3 face =
            glm::normalize(glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]));
        for (const std::uint32_t v : {a, b, c})
            ASSERT_GT(glm::dot(face, mesh.normals[v]), 0.5f) << "triangle " << t / 3 << ", vertex " << v;
    }
}

TEST_P(PrimitiveShape, MoltenFormSlumpsIntoAPuddleOnTheBase) {
    const MeshData::Bounds intact = mesh.BoundsAt(0.0f);
    const MeshData::Bounds molten = mesh.BoundsAt(100.0f);
    EXPECT_NEAR(molten.min.y, intact.min.y, 1.0e-5f) << "the puddle lies where the shape stood";
    // The puddle may keep a tenth of the height, 0.2 for the cylinder's 2. The added 1e-5 lets the
    // Plane pass, whose height is 0.
    EXPECT_LE(molten.Size().y, intact.Size().y * 0.1f + 1.0e-5f);
    // A shape 1 wide must spread to at least 1.4. An extent of 0, such as the Quad's z, meets this
    // trivially.
    EXPECT_GE(molten.Size().x, intact.Size().x * 1.4f);
    EXPECT_GE(molten.Size().z, intact.Size().z * 1.4f);
    // Bounds alone could hide a single stray vertex, so each one is checked for sinking and
    // spreading.
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.PositionAt(i, 100.0f);
        EXPECT_LE(p.y, mesh.positions[i].y + 1.0e-6f) << "vertex " << i << " rose";
        EXPECT_GE(Horizontal(p), Horizontal(mesh.positions[i]) - 1.0e-6f) << "vertex " << i << " moved inward";
    }
}

TEST_P(PrimitiveShape, MoltenTopFacesUp) {
    // Finds the highest vertex. Heights within 1e-6 count as equal, and then the more upward
    // normal wins: of the copies at a cube's top corner, this picks the one that belongs to the
    // top face.
    std::size_t top = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        if (mesh.positions[i].y > mesh.positions[top].y + 1.0e-6f ||
            (std::abs(mesh.positions[i].y - mesh.positions[top].y) < 1.0e-6f &&
             mesh.normals[i].y > mesh.normals[top].y))
            top = i;
    // A y of 0.9 keeps the unit normal within about 26 degrees of straight up.
    EXPECT_GT(mesh.NormalAt(top, 100.0f).y, 0.9f);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        EXPECT_NEAR(glm::length(mesh.NormalAt(i, 100.0f)), 1.0f, 1.0e-5f);
}

TEST_P(PrimitiveShape, MoltenFormKeepsSharedVerticesTogether) {
    // Seams and edges duplicate vertices; if they parted while melting the surface would crack, and if a smooth
    // seam's twins got different normals the light would show a line.
    std::map<std::tuple<float, float, float>, glm::vec3> moltenAt;
    // The normal is part of this key, so copies at a hard edge, which differ in normal on purpose,
    // are not compared with each other. Both maps match exact floats, so only identical
    // coordinates count as shared.
    std::map<std::tuple<float, float, float, float, float, float>, glm::vec3> normalAt;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        // try_emplace inserts only when the key is new. The first vertex at a place sets the
        // molten position and later ones must agree with it.
        const auto [place, fresh] = moltenAt.try_emplace({p.x, p.y, p.z}, mesh.PositionAt(i, 100.0f));
        if (!fresh) ExpectNear(mesh.PositionAt(i, 100.0f), place->second, 1.0e-5f);
        const auto [normal, freshNormal] =
            normalAt.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z}, mesh.NormalAt(i, 100.0f));
        if (!freshNormal) ExpectNear(mesh.NormalAt(i, 100.0f), normal->second, 1.0e-4f);
    }
}

TEST_P(PrimitiveShape, WeightBlendsLinearlyBetweenTheForms) {
    // Every seventh vertex is enough of a sample. Weight 0 must return the stored position
    // exactly, with no rounding, and weight 25 adds a quarter of the offset.
    for (std::size_t i = 0; i < mesh.positions.size(); i += 7) {
        ExpectNear(mesh.PositionAt(i, 0.0f), mesh.positions[i], 0.0f);
        ExpectNear(mesh.PositionAt(i, 25.0f), mesh.positions[i] + 0.25f * mesh.moltenPositionOffsets[i], 1.0e-6f);
    }
}

TEST(PrimitiveMesh, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const Kind kind : PrimitiveMesh::kKinds) EXPECT_EQ(PrimitiveMesh::FromName(PrimitiveMesh::Name(kind)), kind);
    // Lower-case "cube" must be refused, so names are matched with their case.
    EXPECT_THAT([] { PrimitiveMesh::FromName("cube"); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("unknown primitive \"cube\"")));
}

TEST(MeshData, RejectsWeightsOutsideTheRangeAndVerticesPastTheEnd) {
    const MeshData& cube = PrimitiveMesh::Get(Kind::Cube);
    // NaN is listed because it is neither below 0 nor above 100: a check written as those two
    // comparisons would let it through.
    for (const float weight : {-0.5f, 100.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THAT([&] { cube.PositionAt(0, weight); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("outside 0..100")));
        EXPECT_THROW(cube.BoundsAt(weight), std::invalid_argument);
    }
    // The cube has 24 vertices, numbered 0 to 23, so its size is the first index that must be
    // refused.
    EXPECT_THAT([&] { cube.NormalAt(cube.positions.size(), 0.0f); },
                testing::ThrowsMessage<std::out_of_range>(testing::HasSubstr("vertex 24 is out of range")));
}

TEST(MeshData, RefusesMeshesWhoseArraysDisagree) {
    // A valid triangle whose cross(b - a, c - a) is (0, 0, -1), the same as its normals. Each case
    // starts from a new copy and breaks one thing.
    const auto triangle = [] {
        MeshData mesh;
        mesh.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
        mesh.normals.assign(3, glm::vec3(0, 0, -1));
        mesh.indices = {0, 1, 2};
        return mesh;
    };
    // Shows that the unbroken triangle is accepted, so the refusals below come from the damage
    // alone.
    EXPECT_NO_THROW(triangle().GenerateMoltenForm());
    // Each entry pairs one kind of damage with the numbers its message must state. Index 3 is the
    // smallest bad one for three vertices.
    const std::vector<std::pair<std::function<void(MeshData&)>, const char*>> cases{
        {[](MeshData& m) { m.normals.pop_back(); }, "3 positions but 2 normals"},
        {[](MeshData& m) { m.moltenPositionOffsets.resize(1); }, "3 positions but 1 molten position offsets"},
        {[](MeshData& m) { m.indices.push_back(0); }, "4 indices do not make whole triangles"},
        {[](MeshData& m) { m.indices[2] = 3; }, "index 3 points past the 3 vertices"},
    };
    for (const auto& [breakMesh, message] : cases) {
        MeshData mesh = triangle();
        breakMesh(mesh);
        EXPECT_THAT([&] { mesh.GenerateMoltenForm(); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(message)));
    }
}

} // namespace
} // namespace ember
