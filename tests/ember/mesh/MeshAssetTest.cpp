// Mesh assets authored as content: each kind builds a closed, outward-facing surface of the authored size with a
// molten form, composes with placement and colour, reads glTF files with their morph targets, and content that
// makes no mesh fails to load naming its file and field.
#include "support/ContentFolder.h"

#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/mesh/Mesh.h"
#include "ember/reflect/ContentFile.h"
#include "ember/render/MeshRenderer.h"
#include "ember/render/SceneRenderer.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace ember {
namespace {

using testing_support::ContentFolder;

// By the divergence theorem; positive only when every triangle winds clockwise seen from outside.
float SignedVolume(const MeshData& mesh) {
    // Each triangle spans a tetrahedron with the origin, and the triple product is six times its
    // signed volume. On a closed surface the parts outside cancel, so the origin may lie anywhere.
    // With a hole in the surface the sum would depend on where the mesh stands.
    float sum = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        sum += glm::dot(mesh.positions[mesh.indices[t]],
                        glm::cross(mesh.positions[mesh.indices[t + 1]], mesh.positions[mesh.indices[t + 2]]));
    return sum / 6.0f;
}

// Closed and consistently wound: every edge between two places is walked once each way.
testing::AssertionResult IsClosed(const MeshData& mesh) {
    using Place = std::tuple<long, long, long>;
    // Vertices are matched by position, not index, because hard edges need several vertices at one
    // spot: a cube has 24 for its 8 corners. Rounding to 1e-4 makes corners that differ only by
    // float error the same place, so 0.5 and 0.50001 both become 5000.
    const auto place = [&](std::uint32_t i) {
        const glm::vec3& p = mesh.positions[i];
        return Place{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<std::pair<Place, Place>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++edges[{place(mesh.indices[t + k]), place(mesh.indices[t + (k + 1) % 3])}];
    for (const auto& [edge, count] : edges) {
        // Counts are compared, not just presence, because parts that touch may share an edge:
        // walked twice one way, it has to be walked twice back. An edge of no length is its own
        // reverse and passes.
        const auto back = edges.find({edge.second, edge.first});
        if (back == edges.end() || back->second != count)
            return testing::AssertionFailure() << "an open or twisted edge";
    }
    return testing::AssertionSuccess();
}

// Normals point to the side the triangles face.
testing::AssertionResult NormalsFaceOut(const MeshData& mesh) {
    // This compares winding with normals only, so a mesh with both turned inward would pass. The
    // sign of SignedVolume catches that case.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3& a = mesh.positions[mesh.indices[t]];
        // The cross product is left unnormalised since only the sign of the dot product counts. A
        // triangle without area gives zero, which fails the check below.
        const glm::vec3 face =
            glm::cross(mesh.positions[mesh.indices[t + 1]] - a, mesh.positions[mesh.indices[t + 2]] - a);
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, mesh.normals[mesh.indices[t + k]]) <= 0.0f)
                return testing::AssertionFailure() << "triangle " << t / 3 << " faces away from its normals";
    }
    return testing::AssertionSuccess();
}

// The volume of a lathe of n flat facets: frustums of regular n-gons.
float FacetedLatheVolume(const std::vector<glm::vec2>& profile, int n) {
    // The area of a regular n-gon with corners at radius 1. For n = 8 it is 4 * sin(45 degrees) =
    // 2.83, and a ring of radius r has r * r times that.
    const float polygon = 0.5f * n * std::sin(glm::two_pi<float>() / n);
    float volume = 0.0f;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const float a = polygon * profile[i].x * profile[i].x, b = polygon * profile[i + 1].x * profile[i + 1].x;
        // A frustum holds h / 3 * (a + b + sqrt(a * b)). Where one end is a point, b = 0 and this
        // becomes the cone's h * a / 3: the eight-sided cone below gives 0.707 / 3 = 0.236. The
        // profile must run upward, or the heights and so the volume come out negative.
        volume += (profile[i + 1].y - profile[i].y) / 3.0f * (a + b + std::sqrt(a * b));
    }
    return volume;
}

// The expected volume and bounds belong to the intact mesh. The molten form is judged relative to
// those bounds, so it needs no numbers of its own.
struct ShapeCase {
    const char* name;
    const char* json;
    float volume;
    glm::vec3 min, max;
};

TEST(MeshAsset, EveryKindBuildsAClosedOutwardSurfaceOfItsAuthoredSizeThatMelts) {
    // The barrels below name no segments, so 12 is the default they are held to. A 13-sided barrel
    // would hold about 0.7% more, which is outside the tolerance of 0.1%.
    const float barrel = FacetedLatheVolume({{0.45f, 0.0f}, {0.5f, 0.5f}, {0.45f, 1.0f}}, 12);
    const float cone = FacetedLatheVolume({{0.5f, 0.0f}, {0.0f, 1.0f}}, 8);
    // Volumes follow from the authored sizes: the L has an area of 3 and a depth of 0.5, hence
    // 1.5, with the depth centred on z = 0. The boxes hold 2 + 1 = 3. A scale of -1 reverses
    // winding, so if the composition did not turn the triangles back, the second box would count
    // as -1 and the sum would be 1. Shapes drawn in the opposite direction must give the same
    // results.
    const ShapeCase cases[] = {
        {"barrel",
         R"({"type": "LatheMesh", "profile": [[0.45, 0], [0.5, 0.5], [0.45, 1]]})",
         barrel,
         {-0.5f, 0.0f, -0.5f},
         {0.5f, 1.0f, 0.5f}},
        {"barrel drawn downward",
         R"({"type": "LatheMesh", "profile": [[0.45, 1], [0.5, 0.5], [0.45, 0]], "smooth": false})",
         barrel,
         {-0.5f, 0.0f, -0.5f},
         {0.5f, 1.0f, 0.5f}},
        {"cone",
         R"({"type": "LatheMesh", "profile": [[0.5, 0], [0, 1]], "segments": 8})",
         cone,
         {-0.5f, 0, -0.5f},
         {0.5f, 1, 0.5f}},
        {"L girder",
         R"({"type": "ExtrusionMesh", "outline": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "depth": 0.5})",
         1.5f,
         {0, 0, -0.25f},
         {2, 2, 0.25f}},
        {"L girder drawn the other way",
         R"({"type": "ExtrusionMesh", "outline": [[0, 2], [1, 2], [1, 1], [2, 1], [2, 0], [0, 0]], "depth": 0.5})",
         1.5f,
         {0, 0, -0.25f},
         {2, 2, 0.25f}},
        {"an eight-sided cylinder",
         R"({"type": "CompositeMesh", "parts": [{"primitive": "Cylinder", "segments": 8}]})",
         2.0f * 2.0f * std::sqrt(2.0f) * 0.25f,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f}},
        {"two boxes, one mirrored",
         R"({"type": "CompositeMesh", "parts": [
            {"primitive": "Cube", "position": [0, 0.5, 0], "scale": [2, 1, 1]},
            {"primitive": "Cube", "position": [3, 0.5, 0], "rotation": [0, 90, 0], "scale": [-1, 1, 1]}]})",
         3.0f,
         {-1, 0, -0.5f},
         {3.5f, 1, 0.5f}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases all use one asset path, so each gets a world and a folder of its own to load
        // its own JSON.
        testing_support::TestWorld world;
        ContentFolder content("mesh-shape");
        content.Write("assets/meshes/shape.json", c.json);
        const MeshData& mesh = content.Load<Mesh>("assets/meshes/shape").data();
        // The expected volumes are positive, so this also fails on a surface that is wound inside
        // out.
        EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-3f * c.volume);
        EXPECT_TRUE(IsClosed(mesh));
        EXPECT_TRUE(NormalsFaceOut(mesh));
        // Melt runs from 0, intact, to 100, fully molten.
        const MeshData::Bounds intact = mesh.BoundsAt(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(intact.min[axis], c.min[axis], 1e-4f) << axis;
            EXPECT_NEAR(intact.max[axis], c.max[axis], 1e-4f) << axis;
        }
        const MeshData::Bounds molten = mesh.BoundsAt(100.0f);
        // A shape 2 high has to end up under 0.4. The cylinder starts at y = -1, not 0, so it
        // shows that melting settles onto the lowest point of the mesh and not onto the origin.
        EXPECT_LT(molten.Size().y, 0.2f * intact.Size().y) << "slumps";
        EXPECT_GT(molten.Size().x, intact.Size().x) << "spreads";
        EXPECT_NEAR(molten.min.y, intact.min.y, 1e-4f) << "on its own base";
    }
}

TEST(MeshAsset, PartsKeepTheirColoursUnderTheMeshTintAndMayBeOtherMeshes) {
    testing_support::TestWorld world;
    ContentFolder content("mesh-parts");
    content.Write("assets/meshes/cone.json", R"({"type": "LatheMesh", "profile": [[0.5, 0], [0, 1]], "segments": 6})");
    content.Write("assets/meshes/lamp.json", R"({"type": "CompositeMesh", "color": [0.5, 1, 1], "parts": [
        {"primitive": "Cube", "color": "#FF0000"},
        {"mesh": {"asset": "assets/meshes/cone"}, "position": [0, 2, 0], "color": [0, 1, 0, 0.5]}]})");
    const MeshData& cone = content.Load<Mesh>("assets/meshes/cone").data();
    const MeshData& lamp = content.Load<Mesh>("assets/meshes/lamp").data();
    // Part vertices are appended without merging, so the counts simply add up, and the cube's come
    // first because it is the first part.
    const std::size_t cube = PrimitiveMesh::Get(PrimitiveMesh::Kind::Cube).positions.size();
    ASSERT_EQ(lamp.positions.size(), cube + cone.positions.size());
    ASSERT_EQ(lamp.colors.size(), lamp.positions.size());
    // Tints multiply by component: (0.5, 1, 1) times red leaves (0.5, 0, 0). The cone's green has
    // no red to dim, so it stays (0, 1, 0) and keeps its alpha of 0.5.
    EXPECT_EQ(lamp.colors.front(), glm::vec4(0.5f, 0, 0, 1));
    EXPECT_EQ(lamp.colors.back(), glm::vec4(0, 1, 0, 0.5f));
    // The cone is 1 high and stands at y = 2, so its tip reaches 3.
    EXPECT_NEAR(lamp.BoundsAt(0.0f).max.y, 3.0f, 1e-5f);
    EXPECT_TRUE(IsClosed(lamp));
    EXPECT_EQ(lamp.moltenPositionOffsets.size(), lamp.positions.size()) << "the whole melts, generated afresh";
}

// Each file holds the next one twice, so the whole would double twenty times over: refused where it passes the
// cap, and every mesh that holds it fails with it.
TEST(MeshAsset, CompositionsThatDoubleAtEveryLevelStopAtTheCap) {
    testing_support::TestWorld world;
    ContentFolder content("mesh-doubling");
    constexpr int kLevels = 21;
    // The last file, m20, holds two cubes, and mi holds 2^(21 - i) of them. So m6 has 2^15 * 24 =
    // 786432 vertices and still fits, while m5 has 1572864 and does not.
    for (int i = 0; i < kLevels; ++i) {
        const std::string next = i + 1 < kLevels
                                     ? R"({"mesh": {"asset": "assets/meshes/m)" + std::to_string(i + 1) + R"("}})"
                                     : R"({"primitive": "Cube"})";
        content.Write("assets/meshes/m" + std::to_string(i) + ".json",
                      R"({"type": "CompositeMesh", "parts": [)" + next + ", " + next + "]}");
    }
    // Asking for m0 alone pulls in the whole chain. The errors come innermost first, from the file
    // that passes the cap out to the one that was asked for.
    const std::vector<std::string> errors = content.LoadErrors("assets/meshes/m0");
    ASSERT_FALSE(errors.empty());
    // The files that hold m5 must pass on its reason, not report some other failure of their own.
    for (const std::string& error : errors)
        EXPECT_NE(error.find("more than 1048576 vertices"), std::string::npos) << error;
    // 2^16 cubes of 24 vertices are the first to pass it.
    EXPECT_EQ(errors.front().rfind("assets/meshes/m5.json: m5: parts: ", 0), 0u) << errors.front();
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(errors.back().rfind("assets/meshes/m0.json: m0: parts: ", 0), 0u) << errors.back();
}

// The JSON is an owned string because some rows are put together at run time. Field and message
// are fragments looked for in the error, not its full text.
struct BrokenCase {
    std::string json;
    const char* field;
    const char* message;
};

// Points round a circle of radius 1 about (1, 0): a simple outline, and a profile off the axis.
std::string Circle(int points) {
    nlohmann::json circle = nlohmann::json::array();
    for (int i = 0; i < points; ++i) {
        // The angle stops one step short of a full turn, so the first point is not repeated. Four
        // points give (2, 0), (1, 1), (0, 0) and (1, -1). x stays within 0 to 2, so as a profile
        // it is not refused for a radius below 0.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(points);
        circle.push_back({1.0f + std::cos(angle), std::sin(angle)});
    }
    return circle.dump();
}

TEST(MeshAsset, ContentThatMakesNoMeshFailsNamingItsField) {
    // Several rows sit right at a limit: 2 segments where 3 is the least, and 257 outline points
    // where 256 is the most. The part that names assets/meshes/broken refers to the very file its
    // row is written to, which is what makes it contain itself.
    const BrokenCase cases[] = {
        {R"({"type": "LatheMesh", "profile": [[1, 0]]})", "profile", "at least two"},
        {R"({"type": "LatheMesh", "profile": [[1, 0], [1, 1]], "segments": 2})", "profile", "segments must be 3..64"},
        {R"({"type": "LatheMesh", "profile": [[-1, 0], [1, 1]]})", "profile", "below 0"},
        {R"({"type": "LatheMesh", "profile": [[0, 0], [0, 1]]})", "profile", "encloses nothing"},
        {R"({"type": "ExtrusionMesh", "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]})", "outline", "crosses itself"},
        {R"({"type": "ExtrusionMesh", "outline": [[0, 0], [1, 0], [1, 1]], "depth": 0})", "outline", "depth"},
        {R"({"type": "ExtrusionMesh", "outline": )" + Circle(257) + "}", "outline", "at most 256 points"},
        {R"({"type": "LatheMesh", "segments": 64, "profile": )" + Circle(4200) + "}", "profile",
         "more than 1048576 vertices"},
        {R"({"type": "CompositeMesh"})", "parts", "at least one part"},
        {R"({"type": "CompositeMesh", "parts": [{"scale": [1, 0, 1]}]})", "parts", "scaled to nothing"},
        {R"({"type": "CompositeMesh", "parts": [{"primitive": "Sphere", "segments": 3}]})", "parts",
         "3 segments round"},
        {R"({"type": "CompositeMesh", "parts": [{"mesh": {"asset": "assets/meshes/broken"}}]})", "parts",
         "contains itself"},
        {R"({"type": "GltfMesh", "file": "meshes/absent.gltf"})", "file", "no glTF file"},
        {R"({"type": "GltfMesh", "file": "../outside.gltf"})", "file", ".gltf or .glb file of the content tree"},
        {R"({"type": "GltfMesh", "file": "meshes/model.obj"})", "file", ".gltf or .glb"},
        {R"({"type": "GltfMesh", "file": "meshes/torn.gltf"})", "file", "no glTF file we can read"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.json.substr(0, 100));
        testing_support::TestWorld world;
        ContentFolder content("mesh-broken");
        // JSON that breaks off after a key, so the file exists but cannot be parsed. The
        // absent.gltf of another row is never written.
        content.Write("meshes/torn.gltf", R"({"asset": )");
        content.Write("assets/meshes/broken.json", c.json);
        const std::vector<std::string> errors = content.LoadErrors("assets/meshes/broken");
        ASSERT_FALSE(errors.empty());
        // File, field and reason are looked for separately, so the wording between them is free to
        // change. Only the first error is checked, and more may follow it.
        EXPECT_NE(errors[0].find("assets/meshes/broken.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

std::string Base64(const std::vector<unsigned char>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read out as four digits of 6 bits. Missing bytes at the end
        // count as zero and their digits become '=': the single byte 0x4D gives 19 and 16, so
        // "TQ==".
        const unsigned v =
            bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

// One triangle facing +z in glTF's right-handed space, moved 2 along x by its node, a red-orange material, and a
// morph target that pulls the second corner further along x.
std::string TriangleGltf(bool withMorph) {
    const float floats[] = {0, 0, 0, 1, 0, 0, 0, 1, 0,  // positions
                            0, 0, 1, 0, 0, 1, 0, 0, 1,  // normals
                            0, 0, 0, 1, 0, 0, 0, 0, 0}; // morph position deltas
    // The three blocks of nine floats take 36 bytes each, which gives the view offsets 0, 36 and
    // 72 and the byteLength of 108 in the JSON. Changing the array means changing those numbers
    // too. The bytes are copied in the machine's own order, and glTF expects little-endian.
    std::vector<unsigned char> bytes(sizeof floats);
    std::memcpy(bytes.data(), floats, sizeof floats);
    // Only the reference to accessor 2 depends on the flag. The deltas stay in the buffer either
    // way, so both variants share the same views and accessors.
    const std::string targets = withMorph ? R"(, "targets": [{"POSITION": 2}])" : "";
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0, "translation": [2, 0, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}, "material": 0)" +
           targets + R"(}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0.25, 1]}}],
      "buffers": [{"byteLength": 108, "uri": "data:application/octet-stream;base64,)" +
           Base64(bytes) + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 36},
                      {"buffer": 0, "byteOffset": 72, "byteLength": 36}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
        {"bufferView": 1, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 2, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 0, 0]}]})";
}

TEST(MeshAsset, GltfMeshesTurnIntoOurHandednessWithTheirFirstMorphTargetAsTheMoltenForm) {
    testing_support::TestWorld world;
    ContentFolder content("mesh-gltf");
    content.Write("meshes/triangle.gltf", TriangleGltf(true));
    content.Write("meshes/plain.gltf", TriangleGltf(false));
    content.Write("assets/meshes/triangle.json", R"({"type": "GltfMesh", "file": "meshes/triangle.gltf"})");
    content.Write("assets/meshes/plain.json", R"({"type": "GltfMesh", "file": "meshes/plain.gltf"})");
    const MeshData& mesh = content.Load<Mesh>("assets/meshes/triangle").data();

    ASSERT_EQ(mesh.positions.size(), 3u);
    // Mirrored in x: the node's move and the corners land on our -x side; the face still looks at +z.
    EXPECT_EQ(mesh.positions[0], glm::vec3(-2, 0, 0));
    // This corner starts at x = 1, the node moves it to 3, and the mirror makes that -3.
    EXPECT_EQ(mesh.positions[1], glm::vec3(-3, 0, 0));
    EXPECT_EQ(mesh.positions[2], glm::vec3(-2, 1, 0));
    // Mirroring the corners alone would turn the face to -z: (-1, 0, 0) cross (0, 1, 0) is (0, 0,
    // -1), against a normal of +z. The check passes only if the order of the indices is reversed
    // along with it.
    EXPECT_TRUE(NormalsFaceOut(mesh));
    EXPECT_EQ(mesh.normals[0], glm::vec3(0, 0, 1));
    // The file has no vertex colours, so the material's base colour has to arrive on the vertices.
    EXPECT_EQ(mesh.colors[1], glm::vec4(1, 0.5f, 0.25f, 1));
    ASSERT_EQ(mesh.moltenPositionOffsets.size(), 3u);
    // The target's delta of +1 along x is mirrored to -1 like the positions. Half melted, it adds
    // -0.5 to -3.
    EXPECT_EQ(mesh.PositionAt(1, 50.0f), glm::vec3(-3.5f, 0, 0));
    // The first corner has a zero delta, so it stays in place even when fully molten.
    EXPECT_EQ(mesh.PositionAt(0, 100.0f), mesh.positions[0]);

    const MeshData& plain = content.Load<Mesh>("assets/meshes/plain").data();
    EXPECT_EQ(plain.moltenPositionOffsets.size(), 3u) << "a file without morph targets melts the generated way";
    EXPECT_NE(plain.PositionAt(2, 100.0f), plain.positions[2]);
}

// Counts and offsets so large that the bounds sum wraps in 64 bits, on each kind of accessor a model reads.
TEST(MeshAsset, GltfAccessorsThatWouldWrapTheBoundsAreRefused) {
    // 2^62 elements of 4, 12 or 16 bytes come to exact multiples of 2^64, so the byte length wraps
    // to 0 and would look as if it fitted. Being static, the constant can be used in the lambdas
    // below without a capture, which lets them convert to plain function pointers.
    static constexpr std::uint64_t kHuge = std::uint64_t{1} << 62;
    struct Case {
        const char* name;
        void (*patch)(nlohmann::json&);
    };
    // The offset row wraps through the sum instead: 2^64 - 9 plus 36 bytes gives 27, inside the
    // view. The last row needs no wrap, as 100 + 36 = 136 is simply past the 108 bytes of the
    // buffer.
    const Case cases[] = {
        {"positions", [](nlohmann::json& m) { m["accessors"][0]["count"] = kHuge; }},
        {"normals", [](nlohmann::json& m) { m["accessors"][1]["count"] = kHuge; }},
        {"indices",
         [](nlohmann::json& m) {
             m["accessors"].push_back(
                 {{"bufferView", 0}, {"componentType", 5125}, {"count", kHuge}, {"type", "SCALAR"}});
             // The model comes with accessors 0 to 2, so the one just appended is number 3.
             m["meshes"][0]["primitives"][0]["indices"] = 3;
         }},
        {"colours",
         [](nlohmann::json& m) {
             m["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", kHuge}, {"type", "VEC4"}});
             m["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = 3;
         }},
        {"an accessor offset", [](nlohmann::json& m) { m["accessors"][0]["byteOffset"] = ~std::uint64_t{0} - 8; }},
        {"a view past its buffer", [](nlohmann::json& m) { m["bufferViews"][0]["byteOffset"] = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        ContentFolder content("mesh-wrap");
        nlohmann::json model = nlohmann::json::parse(TriangleGltf(false));
        c.patch(model);
        content.Write("meshes/huge.gltf", model.dump());
        content.Write("assets/meshes/huge.json", R"({"type": "GltfMesh", "file": "meshes/huge.gltf"})");
        const std::vector<std::string> errors = content.LoadErrors("assets/meshes/huge");
        // Exactly one error: the refusal must not set off further complaints about the same file.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("assets/meshes/huge.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("reaches past its buffer"), std::string::npos) << errors[0];
    }
}

// A model and every file it names are content files: inside the tree, regular, of bounded size.
TEST(MeshAsset, GltfFilesAndTheirBuffersKeepTheRulesOfContentFiles) {
    // The extra buffers are appended after the triangle's own, and no view refers to them. A
    // refusal therefore shows that the listed files are checked even when no geometry uses them.
    const auto withBuffer = [](const std::string& uri, std::size_t bytes, int copies) {
        nlohmann::json model = nlohmann::json::parse(TriangleGltf(false));
        for (int i = 0; i < copies; ++i) model["buffers"].push_back({{"uri", uri}, {"byteLength", bytes}});
        return model.dump();
    };
    const std::size_t big = ContentFile::kMaxBytes;
    // Beside the tree, so a path that climbs out of it reaches a real file.
    const std::string outsideName = "meltfire-mesh-files-" + std::to_string(::getpid()) + "-outside";
    // The path starts from the model's folder, meshes, so the first step up reaches the content
    // root and the second the folder that holds it.
    const std::string climb = "../../" + outsideName + "/buf.bin";
    struct Case {
        const char* name;
        const char* file;
        std::string model; // of meshes/model.gltf
        const char* message;
    };
    const char* model = "meshes/model.gltf";
    // Five buffers of 16 MiB make 80 MiB, over the 64 MiB for a whole model, though the file
    // itself is just within its own cap. The last two rows name another glTF file, so their
    // model.gltf is left empty.
    const Case cases[] = {
        {"a buffer that climbs out", model, withBuffer(climb, 108, 1), "is outside the content tree"},
        {"a buffer that is a FIFO", model, withBuffer("fifo.bin", 108, 1), "is not a regular file"},
        {"a buffer that is a folder", model, withBuffer("folder.bin", 108, 1), "is a folder, not a file"},
        {"a buffer past the file cap", model, withBuffer("huge.bin", big + 1, 1), "is larger than the 16 MiB"},
        {"a buffer linked out of the tree", model, withBuffer("linked.bin", 108, 1), "a link that leads out"},
        {"buffers past the model's cap", model, withBuffer("full.bin", big, 5), "more than the 64 MiB a model's files"},
        {"a model past the file cap", "meshes/huge.gltf", "", "the glTF file is larger than the 16 MiB"},
        {"a model linked out of the tree", "meshes/linked.gltf", "",
         "the glTF file is a link that leads out of the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        ContentFolder content("mesh-files");
        const std::filesystem::path outside = content.root().parent_path() / outsideName;
        std::filesystem::create_directories(outside);
        std::ofstream(outside / "plain.gltf") << TriangleGltf(false);
        // The file exists and has the 108 bytes the model asks for, so only its place can be the
        // reason for refusing it.
        std::ofstream(outside / "buf.bin") << std::string(108, '\0');
        std::filesystem::create_directories(content.root() / "meshes/folder.bin");
        // Opening a FIFO to read blocks until something writes to it, so a loader that opened the
        // file before looking at its kind would hang here.
        ASSERT_EQ(::mkfifo((content.root() / "meshes/fifo.bin").c_str(), 0600), 0);
        // Sparse: no disk is filled.
        for (const auto& [name, size] :
             {std::pair{"meshes/huge.bin", big + 1}, {"meshes/full.bin", big}, {"meshes/huge.gltf", big + 1}}) {
            // The file has to exist before it can be resized. full.bin is exactly at the cap and
            // the other two are one byte over it.
            content.Write(name, "");
            std::filesystem::resize_file(content.root() / name, size);
        }
        // The links themselves have names inside the tree, so a check of the path text alone would
        // let them through.
        std::filesystem::create_symlink(outside / "buf.bin", content.root() / "meshes/linked.bin");
        std::filesystem::create_symlink(outside / "plain.gltf", content.root() / "meshes/linked.gltf");
        content.Write(model, c.model);
        content.Write("assets/meshes/model.json", std::string(R"({"type": "GltfMesh", "file": ")") + c.file + "\"}");
        const std::vector<std::string> errors = content.LoadErrors("assets/meshes/model");
        // Removed before the assertions, because a failing ASSERT leaves the test at once and the
        // folder would stay behind.
        std::filesystem::remove_all(outside);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("assets/meshes/model.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

TEST(MeshAsset, ARendererDrawsItsMeshAssetInPlaceOfThePrimitive) {
    testing_support::TestWorld world;
    ContentFolder content("mesh-renderer");
    content.Write("assets/meshes/cone.json", R"({"type": "LatheMesh", "profile": [[0.5, 0], [0, 1]]})");
    ContentLoader loader(content.root());
    loader.LoadSceneText("scenes/Cone.json", R"({"objects": [
      {"name": "Cone", "components": [{"type": "MeshRenderer", "meshAsset": {"asset": "assets/meshes/cone"},
                                       "emission": [0.5, 0.25, 0]}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    // A failed load stops here with its own message, before the lookups below count renderers.
    loader.ThrowIfErrors();
    // The scene has already loaded this asset through another loader. The address comparisons
    // below hold only if both loads give the same Mesh object.
    const Mesh& cone = content.Load<Mesh>("assets/meshes/cone");

    const std::vector<MeshRenderer*> renderers = FindObjectsOfType<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 2u);
    // Addresses are compared, not contents: the renderer has to use the asset's own data and not a
    // copy.
    EXPECT_EQ(&renderers[0]->meshData(), &cone.data());
    EXPECT_EQ(&renderers[1]->meshData(), &PrimitiveMesh::Get(PrimitiveMesh::Kind::Cube));
    // The scene gives three numbers, and alpha is filled in as 1.
    EXPECT_EQ(renderers[0]->GetColor(MeshRenderer::kEmissionColor), Color(0.5f, 0.25f, 0.0f, 1.0f));

    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();
    ASSERT_EQ(frame.meshes.size(), 2u);
    // The frame carries the mesh data together with the instance id of its asset. For a primitive
    // the asset pointer is null, which is how the two kinds are told apart.
    EXPECT_EQ(frame.meshes[0].asset, &cone.data());
    EXPECT_EQ(frame.meshes[0].assetId, cone.GetInstanceID());
    EXPECT_EQ(frame.meshes[0].emission, glm::vec3(0.5f, 0.25f, 0.0f));
    EXPECT_EQ(frame.meshes[1].asset, nullptr);
}

} // namespace
} // namespace ember
