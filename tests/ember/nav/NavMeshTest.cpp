// The walkable mesh of a 20 x 20 ground with a 2 x 2 x 2 obstacle, built from the level's box colliders:
// nearest points within a distance, misses beyond it, the agent radius kept from edges and obstacles.
#include "support/Fields.h"

#include "ember/core/GameObject.h"
#include "ember/core/Objects.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/nav/NavMesh.h"
#include "ember/nav/NavMeshSurface.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/Rigidbody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace ember {
namespace {

// Builds a small level out of boxes under one parent that carries the mesh surface, then questions
// the navigation mesh through static calls. The tests sample it without ever stepping the world,
// so the mesh must stand as soon as construction ends. Some tests go round the level: they read
// the collected triangles straight from the surface, or replace the mesh by handing vertices and
// indices to the build call. A sample reports through its return value and through the hit it
// fills.
class NavMeshTest : public ::testing::Test {
protected:
    NavMeshTest() {
        world.BeginConstruction();
        level = &GameObject::Create("level");
        surface = &level->AddComponent<NavMeshSurface>();
        // A centre at y = -0.5 with a height of 1 puts the top at y = 0; the ground spans -10 to
        // 10 in x and z.
        Box("ground", {0, -0.5f, 0}, {20, 1, 20});
        // The obstacle spans 4 to 6 in x and z and stands on the ground, its top at y = 2.
        Box("obstacle", {5, 1, 5}, {2, 2, 2});
        world.EndConstruction();
    }

    BoxCollider& Box(const char* name, Vector3 position, Vector3 size) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(&level->transform());
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        testing_support::SetField(box, "size", size);
        return box;
    }

    testing_support::TestWorld world;
    GameObject* level = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, APointOnTheMeshSamplesToItselfAndOneBeyondTheDistanceToNothing) {
    ASSERT_TRUE(NavMesh::hasMesh());
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({1.3f, 0, -2.7f}, 0.5f, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 1.3f, 1e-4f);
    EXPECT_NEAR(hit.position.z, -2.7f, 1e-4f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 0.0f, 0.05f);

    EXPECT_FALSE(NavMesh::SamplePosition({0, 3, 0}, 2.5f, hit));
    // The hit still holds the success of the sample before, so a miss has to write false into it.
    EXPECT_FALSE(hit.hit);
    ASSERT_TRUE(NavMesh::SamplePosition({0, 3, 0}, 3.5f, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 0.05f);
}

TEST_F(NavMeshTest, TheMeshKeepsTheAgentRadiusFromTheEdgeAndTheObstacle) {
    struct Case {
        Vector3 point;
        float maxDistance;
        bool found;
        float distance;
    };
    // The obstacle's top spans 4 to 6, so after the radius is taken off each side 4.5 to 5.5
    // remains and its centre can still be sampled.
    const Case cases[] = {
        {{12, 0, 0}, 2.0f, false, 0}, // 2.5 beyond the eroded edge at x = 9.5
        {{12, 0, 0}, 3.0f, true, 2.5f},
        {{5, 0, 3.8f}, 0.2f, false, 0}, // 0.3 inside the radius kept around the obstacle's side at z = 4
        {{5, 0, 3.8f}, 0.5f, true, 0.3f},
        {{5, 2, 5}, 0.1f, true, 0.0f}, // the obstacle's top is walkable too
    };
    EXPECT_EQ(NavMesh::agentRadius(), 0.5f) << "the mesh tells the margin it keeps";
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found)
            << c.point.x << " " << c.point.y << " " << c.point.z << " within " << c.maxDistance;
        if (c.found) {
            // The margin allows for an edge that is not exactly on 9.5 or 3.5, yet still tells 0.3
            // from 0.
            EXPECT_NEAR(hit.distance, c.distance, 0.12f);
        }
    }
}

TEST_F(NavMeshTest, OnlyStaticSolidBoxesOnTheWalkableLayersAreGeometryAndTheMeshGoesWithItsSurface) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    surface->CollectGeometry(vertices, indices);
    // Two boxes of 8 corners give 16 vertices; 6 faces of 2 triangles each make 36 indices a box,
    // 72 in all.
    EXPECT_EQ(vertices.size(), 16u);
    EXPECT_EQ(indices.size(), 72u);

    // Each of the three new boxes breaks one condition only: a trigger, a moving body, a layer
    // outside the mask.
    testing_support::SetField(Box("zone", {-5, 0.5f, -5}, {2, 1, 2}), "isTrigger", true);
    Box("crate", {-5, 0.5f, 5}, {1, 1, 1}).gameObject().AddComponent<Rigidbody>();
    Box("deco", {0, 0.5f, 8}, {1, 1, 1}).gameObject().SetLayer(4);
    // Every bit but bit 4 stays set, so the ground and the obstacle still count.
    testing_support::SetField(*surface, "layerMask", LayerMask(~(1 << 4)));
    vertices.clear();
    indices.clear();
    surface->CollectGeometry(vertices, indices);
    EXPECT_EQ(vertices.size(), 16u);

    DestroyImmediate(*level);
    EXPECT_FALSE(NavMesh::hasMesh());
    // Without a mesh the radius reads 0 and samples miss instead of throwing.
    EXPECT_EQ(NavMesh::agentRadius(), 0.0f);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit));
}

TEST_F(NavMeshTest, AGroundIsWalkableOnlyOnTheSideItsTrianglesFace) {
    const std::vector<Vector3> ground{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    NavMeshHit hit;
    // For 0, 2, 1 the edges are (20, 0, 20) and (20, 0, 0), whose cross product has y = +400; the
    // other winding gives -400.
    NavMesh::Build({}, ground, std::vector<int>{0, 2, 1, 0, 3, 2});
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 0.1f, hit)) << "cross(b - a, c - a) points up";
    NavMesh::Build({}, ground, std::vector<int>{0, 1, 2, 0, 2, 3});
    EXPECT_FALSE(NavMesh::hasMesh()) << "the underside of a floor is no floor";
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1.0f, hit));
}

TEST_F(NavMeshTest, BadGeometryAndSettingsAreRefusedByName) {
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    NavMeshBuildSettings settings;
    // Three vertices allow indices 0 to 2, so 3 points past the end.
    EXPECT_THROW(NavMesh::Build(settings, vertices, std::vector<int>{0, 1, 3}), std::invalid_argument);
    // Two indices do not make a whole triangle.
    EXPECT_THROW(NavMesh::Build(settings, vertices, std::vector<int>{0, 1}), std::invalid_argument);
    // The indices are valid from here on, so only the cell size can be the cause.
    settings.cellSize = 0;
    EXPECT_THROW(NavMesh::Build(settings, vertices, std::vector<int>{0, 1, 2}), std::invalid_argument);
}

} // namespace
} // namespace ember
