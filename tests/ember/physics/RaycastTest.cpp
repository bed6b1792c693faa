// Ray casts: the nearest hit against every hit, distance limits, layer masks with the default that skips
// "Ignore Raycast", triggers under the global switch, and what a hit tells about the body it belongs to.
#include "PhysicsScene.h"

#include "ember/core/Objects.h"
#include "ember/physics/LayerMask.h"
#include "ember/physics/Physics.h"

#include <algorithm>
#include <random>
#include <set>

namespace ember {
namespace {

// Casts rays along known lines of boxes and compares the hits with distances worked out from the
// box sizes. Most tests share one ray from the origin along +z, so a unit box centred at z is met
// at z - 0.5. The last test checks the batch calls against single casts on random rays, where
// BeginRayBatch has to come before RaycastInBatch and fixes the region and the mask. The trigger
// switch is global, so the fixture turns it on again after each test.
class RaycastTest : public PhysicsScene {
protected:
    // The base fixture resets only PhysicsSettings; this switch belongs to Physics and would
    // otherwise stay off for later tests.
    ~RaycastTest() override { Physics::SetQueriesHitTriggers(true); }

    // A set drops order and repeats, so checks made through it say nothing about the order of
    // RaycastAll or about an object reported twice.
    static std::set<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::set<std::string> names;
        for (const RaycastHit& hit : hits) names.insert(hit.gameObject()->name());
        return names;
    }

    const Ray forward{Vector3::zero(), Vector3::forward()};
};

TEST_F(RaycastTest, NearestHitIsTheFrontFaceOfTheClosestBoxWhileAllHitsListEveryBoxInRange) {
    // Created out of order, so that "near" cannot win just by being first.
    Box("far", {0, 0, 15});
    Box("near", {0, 0, 5});
    Box("middle", {0, 0, 10});
    // Spans x from 2.5 to 3.5, so the ray at x = 0 passes it by.
    Box("aside", {3, 0, 10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), nullptr);

    const auto all = Physics::RaycastAll(forward);
    EXPECT_EQ(Names(all), (std::set<std::string>{"near", "middle", "far"}));
    for (const RaycastHit& h : all) EXPECT_NEAR(h.distance, h.gameObject()->transform().position().z - 0.5f, 1e-4f);

    // The front faces lie at 4.5, 9.5 and 14.5; a limit of 12 takes in the first two.
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 12.0f)), (std::set<std::string>{"near", "middle"}));
    // The limit ends 0.1 short of the nearest face at 4.5.
    EXPECT_FALSE(Physics::Raycast(forward, hit, 4.4f));
    EXPECT_TRUE(Physics::RaycastAll(forward, 4.4f).empty());
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    // Spans -2 to 2 on each axis, so the ray's origin lies at its centre.
    Box("around", {0, 0, 0}, {4, 4, 4});
    Box("ahead", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "ahead");
}

TEST_F(RaycastTest, LayerMasksChooseWhatARayMeets) {
    PhysicsSettings::SetLayerName(8, "Enemy");
    Box("ignored", {0, 0, 3}, Vector3::one(), PhysicsSettings::kIgnoreRaycastLayer);
    Box("enemy", {0, 0, 6}, Vector3::one(), 8);
    Box("wall", {0, 0, 9});

    struct Case {
        int mask;
        const char* nearest;
    };
    // The boxes stand in the order ignored, enemy, wall along the ray, so the nearest name shows
    // which layers the mask let through.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, "enemy"},
        {Physics::AllLayers, "ignored"},
        {LayerMask::GetMask({"Enemy"}), "enemy"},
        {LayerMask::GetMask({"Default"}), "wall"},
        {LayerMask::GetMask({"Default", "Ignore Raycast"}), "ignored"},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(forward, hit, 100.0f, c.mask)) << c.nearest;
        EXPECT_EQ(hit.gameObject()->name(), c.nearest) << "mask " << c.mask;
    }
    // No box is on layer 9, so a ray that passes through three boxes still reports nothing.
    EXPECT_FALSE(Physics::Raycast(forward, 100.0f, 1 << 9));
    EXPECT_EQ(Names(Physics::RaycastAll(forward, 100.0f, LayerMask::GetMask({"Enemy", "Default"}))),
              (std::set<std::string>{"enemy", "wall"}));
}

TEST_F(RaycastTest, TriggersAreMetOnlyWhileQueriesHitTriggers) {
    Trigger("zone", {0, 0, 4});
    Box("wall", {0, 0, 8});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "zone");

    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    // RaycastAll has to obey the switch as well, not just the nearest-hit call.
    EXPECT_EQ(Names(Physics::RaycastAll(forward)), (std::set<std::string>{"wall"}));
}

TEST_F(RaycastTest, AHitOnAChildColliderNamesTheBodyItRidesOn) {
    GameObject& vehicle = GameObject::Create("vehicle");
    vehicle.transform().SetPosition({0, 0, 5});
    Rigidbody& body = Body(vehicle, true);
    BoxCollider& hull = Box("hull", {0, 0, 5});
    hull.transform().SetParent(&vehicle.transform());

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_EQ(hit.collider.Get(), &hull);
    // gameObject() stays with the collider that was hit, while transform() below gives the one of
    // the body that carries it.
    EXPECT_EQ(hit.gameObject(), &hull.gameObject());
    EXPECT_EQ(hit.rigidbody(), &body);
    EXPECT_EQ(hit.transform(), &vehicle.transform());
}

TEST_F(RaycastTest, MovedAndResizedCollidersAreSeenFromTheNextFrameOrAfterSyncTransforms) {
    BoxCollider& box = Box("box", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit));

    box.transform().SetPosition({0, 0, 20});
    // Without a step in between, this call is what carries the move to the queries; the front face
    // is then at 20 - 0.5 = 19.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);

    box.transform().SetLocalScale({1, 1, 4});
    // Here the step takes the place of SyncTransforms. The depth grows to 4, so the face lies at
    // 20 - 2 = 18.
    world.Step(1.0 / 60);
    ASSERT_TRUE(Physics::Raycast(forward, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);

    box.gameObject().SetActive(false);
    // Deactivation counts at once, with neither a step nor a sync.
    EXPECT_FALSE(Physics::Raycast(forward, hit));
}

// Short rays in a crowd of boxes, spheres, a trigger, a body and a masked layer, as a particle step casts them:
// the batch answers each exactly as a lone ray, grazing rays included, and a
// collider added or taken away after the batch began is seen at once.
TEST_F(RaycastTest, ARayBatchAnswersAsLoneRaysDo) {
    PhysicsSettings::SetLayerName(8, "Enemy");
    // A fixed seed keeps the sequence of engine values the same from run to run.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f);
    // The centres are kept so that the grazing rays below can be aimed at them.
    std::vector<Vector3> boxes;
    for (int i = 0; i < 12; ++i) {
        boxes.push_back({place(random), place(random), place(random)});
        // Thin walls, scaled as level content scales them.
        Box("box " + std::to_string(i), boxes.back()).transform().SetLocalScale({0.6f, 0.8f, 3.0f});
    }
    for (int i = 0; i < 6; ++i) {
        GameObject& ball = GameObject::Create("ball " + std::to_string(i));
        ball.transform().SetPosition({place(random), place(random), place(random)});
        ball.AddComponent<SphereCollider>();
    }
    Trigger("trigger", {0, 0, 0}, {3, 3, 3});
    Body(Box("body", {1, 1, 1}).gameObject(), true);
    Box("enemy", {-1, -1, -1}, Vector3::one(), 8);
    world.Step(1.0 / 60.0);

    // Has to enclose the rays cast below: they start within about 4.4 of the origin on each axis
    // and move at most 0.4 more, so 6 leaves room.
    const Vector3 low(-6, -6, -6), high(6, 6, 6);
    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Begins a new batch for each mask, then casts the same ray both ways and stops at the first
    // disagreement about a hit.
    const auto compare = [&](int mask, const char* what) {
        Physics::BeginRayBatch(low, high, mask);
        for (int i = 0; i < 4000; ++i) {
            Vector3 from(place(random), place(random), place(random));
            Vector3 along(step(random), step(random), step(random));
            // Odd rays graze; i / 2 then counts 0, 1, 2 and so on, which takes the boxes in turn.
            if (i % 2) {
                // Grazing a box's side from up to 5 cm away: the narrow test takes some of these for hits.
                const Vector3 box = boxes[static_cast<size_t>(i / 2) % boxes.size()];
                // The x scale of 0.6 puts the side 0.3 from the centre. The ray starts up to 0.05
                // outside it and moves up to 0.1 towards it, so some rays reach the side and some
                // fall short.
                from = box + Vector3(0.3f + 0.05f * unit(random), step(random), step(random));
                along = Vector3(-0.1f * unit(random), 0.05f * step(random), step(random) * 0.4f);
            }
            const Ray ray(from, along);
            RaycastHit single, batched;
            const bool hitAlone = Physics::Raycast(ray, single, along.magnitude(), mask);
            ASSERT_EQ(Physics::RaycastInBatch(ray, batched, along.magnitude()), hitAlone) << what << " ray " << i;
            if (!hitAlone) continue;
            EXPECT_EQ(batched.collider, single.collider) << what << " ray " << i;
            // Compared exactly, without a tolerance: a batch may not differ even by rounding.
            EXPECT_EQ(batched.distance, single.distance) << what << " ray " << i;
        }
    };
    compare(Physics::DefaultRaycastLayers, "every layer");
    compare(1 << 8, "enemies only");
    // Has to come before compare, so that the batch begins with the switch already off.
    Physics::SetQueriesHitTriggers(false);
    compare(Physics::DefaultRaycastLayers, "triggers left out");

    Physics::BeginRayBatch(low, high, Physics::DefaultRaycastLayers);
    // Its lower face is at y = 4.5, so the ray going up from y = 4 meets it after 0.5, within the
    // limit of 1.
    BoxCollider& late = Box("late", {0, 5, 0});
    const Ray up({0, 4, 0}, Vector3::up());
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastInBatch(up, hit, 1.0f));
    EXPECT_EQ(hit.gameObject()->name(), "late");
    // The batch stays open here; the same ray must now miss, so a remembered collider may not be
    // used once it is gone.
    DestroyImmediate(late.gameObject());
    EXPECT_FALSE(Physics::RaycastInBatch(up, hit, 1.0f));
}

} // namespace
} // namespace ember
