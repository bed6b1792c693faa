// Exact geometry of colliders: closest points inside, on and outside a rotated, scaled box; spheres and
// capsules; world bounds.
#include "PhysicsScene.h"

#include "ember/physics/CapsuleCollider.h"

namespace ember {
namespace {

class ColliderGeometryTest : public PhysicsScene {};

TEST_F(ColliderGeometryTest, ClosestPointOfABoxIsThePointInsideAndTheSurfaceOutside) {
    // A 2 x 2 x 2 box scaled to 4 x 2 x 2 and turned 90 degrees about y: it spans x in [9, 11], z in [-2, 2].
    BoxCollider& box = Box("box", {10, 0, 0}, {2, 2, 2});
    box.transform().SetLocalScale({2, 1, 1});
    box.transform().SetRotation(Quaternion::Euler(0, 90, 0));

    struct Case {
        Vector3 point;
        Vector3 closest;
    };
    const Case cases[] = {
        {{10, 0, 0}, {10, 0, 0}},                   // centre
        {{10.9f, 0.5f, 1.9f}, {10.9f, 0.5f, 1.9f}}, // inside near a corner
        {{11, 1, 2}, {11, 1, 2}},                   // on the corner
        {{10, 0, 5}, {10, 0, 2}},                   // beyond a long face
        {{13, 0, 0}, {11, 0, 0}},                   // beyond a short face
        {{13, 3, 0}, {11, 1, 0}},                   // beyond an edge
        {{13, -3, -9}, {11, -1, -2}},               // beyond a corner
    };
    for (const Case& c : cases) {
        const Vector3 got = box.ClosestPoint(c.point);
        EXPECT_NEAR(got.x, c.closest.x, 1e-5f) << c.point.x << " " << c.point.y << " " << c.point.z;
        EXPECT_NEAR(got.y, c.closest.y, 1e-5f);
        EXPECT_NEAR(got.z, c.closest.z, 1e-5f);
    }
    // Inside, the very point comes back, to the last bit.
    const Vector3 inside{10.3f, -0.7f, 1.1f};
    EXPECT_EQ(box.ClosestPoint(inside).x, inside.x);
    EXPECT_EQ(box.ClosestPoint(inside).z, inside.z);

    const Bounds b = box.bounds();
    EXPECT_NEAR(b.min().x, 9, 1e-5f);
    EXPECT_NEAR(b.max().z, 2, 1e-5f);
    EXPECT_NEAR(b.size().y, 2, 1e-5f);
}

TEST_F(ColliderGeometryTest, SpheresAndCapsulesMeasureFromTheirCentreAndSegment) {
    GameObject& ball = GameObject::Create("ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    testing_support::SetField(sphere, "center", Vector3(0, 1, 0));
    ball.transform().SetLocalScale({1, 3, 2}); // centre (0, 3, 0), radius 0.5 x 3
    EXPECT_EQ(sphere.ClosestPoint({0, 10, 0}), Vector3(0, 4.5f, 0));
    EXPECT_EQ(sphere.ClosestPoint({0, 2, 0}), Vector3(0, 2, 0));
    EXPECT_EQ(sphere.bounds().size(), Vector3(3, 3, 3));

    GameObject& pill = GameObject::Create("pill");
    auto& capsule = pill.AddComponent<CapsuleCollider>();
    testing_support::SetField(capsule, "direction", 2);
    EXPECT_EQ(capsule.ClosestPoint({0, 0, 5}), Vector3(0, 0, 1));
    EXPECT_EQ(capsule.ClosestPoint({3, 0, 0.2f}), Vector3(0.5f, 0, 0.2f));
    EXPECT_EQ(capsule.bounds().size(), Vector3(1, 1, 2));
    EXPECT_THROW(capsule.SetDirection(3), std::out_of_range);
}

} // namespace
} // namespace ember
