// Ray casts: the nearest hit against every hit, distance limits, layer masks with the default that skips
// "Ignore Raycast", triggers under the global switch, and what a hit tells about the body it belongs to.
#include "PhysicsScene.h"

#include "ember/core/Objects.h"
#include "ember/physics/CapsuleCollider.h"
#include "ember/physics/LayerMask.h"
#include "ember/physics/Physics.h"

#include <algorithm>
#include <cmath>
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

// Short rays in a crowd of boxes, spheres, capsules, a trigger, bodies and a masked layer, as a particle step
// casts them, batched and alone, against Bullet's own narrow test (the nearest of every hit). A batch answers as a
// lone ray does. Bullet's iterative test stops within a centimetre of a surface, so it takes a graze that close for
// a hit and drops a ray that starts that close; otherwise both meet the same collider, the rays exactly on its
// surface. A collider added or taken away after the batch began is seen at once.
TEST_F(RaycastTest, RaysAnswerAsBulletsOwnTestDoes) {
    PhysicsSettings::SetLayerName(8, "Enemy");
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-4.0f, 4.0f);
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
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
    for (int i = 0; i < 6; ++i) {
        GameObject& pill = GameObject::Create("capsule " + std::to_string(i));
        pill.transform().SetPosition({place(random), place(random), place(random)});
        pill.transform().SetRotation(Quaternion::Euler(turn(random), turn(random), 0));
        pill.AddComponent<CapsuleCollider>().SetDirection(i % 3);
    }
    Box("tilted", {2, -2, 2}, {1, 2, 0.5f}).transform().SetRotation(Quaternion::Euler(30, 45, 10));
    Trigger("trigger", {0, 0, 0}, {3, 3, 3});
    Body(Box("body", {1, 1, 1}).gameObject(), true);
    // A body whose collider sits off its object's origin.
    BoxCollider& offset = Box("offset body", {-2, 2, 2});
    offset.SetCenter({0.5f, 0, 0});
    Body(offset.gameObject(), false).SetUseGravity(false);
    Box("enemy", {-1, -1, -1}, Vector3::one(), 8);
    world.Step(1.0 / 60.0);

    std::uniform_real_distribution<float> step(-0.4f, 0.4f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int agreed = 0;
    // A batch told of a box sorts the colliders there into cells for the rays inside it, some of them cut by its
    // faces; the rays that leave it go down the tree.
    const Bounds around(Vector3::zero(), Vector3::one() * 7.0f);
    const auto near = [](const RaycastHit& hit, Vector3 point) {
        return (hit.collider->ClosestPoint(point) - point).magnitude() < 0.01f;
    };
    const auto compare = [&](int mask, bool bounded, const char* what) {
        if (bounded)
            Physics::BeginRayBatch(mask, around);
        else
            Physics::BeginRayBatch(mask);
        for (int i = 0; i < 4000; ++i) {
            Vector3 from(place(random), place(random), place(random));
            Vector3 along(step(random), step(random), step(random));
            if (i % 2) {
                // Grazing a box's side from up to 5 cm away.
                const Vector3 box = boxes[static_cast<size_t>(i / 2) % boxes.size()];
                from = box + Vector3(0.3f + 0.05f * unit(random), step(random), step(random));
                along = Vector3(-0.1f * unit(random), 0.05f * step(random), step(random) * 0.4f);
            }
            const Ray ray(from, along);
            RaycastHit single, batched, lone;
            bool hitAlone = false;
            for (const RaycastHit& each : Physics::RaycastAll(ray, along.magnitude(), mask)) {
                if (!hitAlone || each.distance < single.distance) single = each;
                hitAlone = true;
            }
            const bool hitBatched = Physics::RaycastInBatch(ray, batched, along.magnitude());
            const bool hitLone = Physics::Raycast(ray, lone, along.magnitude(), mask);
            ASSERT_EQ(hitLone, hitBatched) << what << " ray " << i;
            if (hitLone) {
                // Faces in one plane meet the ray at once: either may come first.
                EXPECT_NEAR(lone.distance, batched.distance, 1e-6f) << what << " ray " << i;
                if (lone.collider != batched.collider) {
                    EXPECT_TRUE(near(lone, batched.point) && near(batched, lone.point)) << what << " ray " << i;
                }
            }
            if (hitBatched && hitAlone && batched.collider == single.collider) {
                ++agreed;
                EXPECT_TRUE(near(single, single.point)) << what << " ray " << i;
                EXPECT_GT(batched.distance, single.distance - 1e-3f) << what << " ray " << i;
            } else if (hitBatched) {
                // What Bullet dropped, a graze it took for a hit before the true one, or faces in one plane.
                EXPECT_TRUE(near(batched, from) ||
                            (hitAlone && (near(single, batched.point) ||
                                          (near(single, single.point) && single.distance < batched.distance))))
                    << what << " ray " << i;
            } else if (hitAlone) {
                // Only what Bullet stopped short of within its centimetre: a graze (a little further along, the ray
                // is still outside) or a face just past the ray's end.
                const Vector3 beyond = single.point + ray.direction * 0.02f;
                EXPECT_TRUE(near(single, single.point) &&
                            (!near(single, beyond) || single.distance + 0.01f > along.magnitude()))
                    << what << " ray " << i;
            }
            if (!hitBatched) continue;
            EXPECT_NEAR(batched.point.x, from.x + ray.direction.x * batched.distance, 1e-5f);
            EXPECT_NEAR(batched.collider->ClosestPoint(batched.point).y, batched.point.y, 1e-4f)
                << what << " ray " << i << ": the hit lies on the collider";
        }
    };
    for (const bool bounded : {false, true}) {
        SCOPED_TRACE(bounded ? "in cells" : "down the tree");
        compare(Physics::DefaultRaycastLayers, bounded, "every layer");
        compare(1 << 8, bounded, "enemies only");
        Physics::SetQueriesHitTriggers(false);
        compare(Physics::DefaultRaycastLayers, bounded, "triggers left out");
        Physics::SetQueriesHitTriggers(true);
    }
    EXPECT_GT(agreed, 3000);

    for (const bool bounded : {false, true}) {
        if (bounded)
            Physics::BeginRayBatch(Physics::DefaultRaycastLayers, around);
        else
            Physics::BeginRayBatch(Physics::DefaultRaycastLayers);
        BoxCollider& late = Box("late", {0, 5, 0});
        const Ray up({0, 4, 0}, Vector3::up());
        RaycastHit hit;
        ASSERT_TRUE(Physics::RaycastInBatch(up, hit, 1.0f));
        EXPECT_EQ(hit.gameObject()->name(), "late");
        DestroyImmediate(late.gameObject());
        EXPECT_FALSE(Physics::RaycastInBatch(up, hit, 1.0f));
    }
}

// Few colliders far apart leave most of a batch's cells empty, and its rays stride over them: a ring of tall
// turned walls round the rays' start, as fire meets a wall of meltables, and a few balls and boxes in the space
// it holds. Batched, each long ray still meets what a lone ray meets, as near.
TEST_F(RaycastTest, ABatchStridingOverEmptyCellsMeetsWhatALoneRayMeets) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> place(-18.0f, 18.0f);
    for (int i = 0; i < 60; ++i) {
        const float angle = 6.0f * static_cast<float>(i);
        const Vector3 at = Quaternion::Euler(0, angle, 0) * Vector3(0, 0, 12);
        Box("wall " + std::to_string(i), at, {1.3f, 60, 0.2f}).transform().SetRotation(Quaternion::Euler(0, angle, 0));
    }
    for (int i = 0; i < 3; ++i) {
        Box("box " + std::to_string(i), {place(random), place(random), place(random)}, {0.5f, 0.5f, 0.5f});
        GameObject& ball = GameObject::Create("ball " + std::to_string(i));
        ball.transform().SetPosition({place(random), place(random), place(random)});
        ball.AddComponent<SphereCollider>();
    }
    world.Step(1.0 / 60.0);

    const Bounds within(Vector3::zero(), Vector3::one() * 40.0f);
    Physics::BeginRayBatch(Physics::DefaultRaycastLayers, within);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vector3 from = i % 2 ? Vector3(place(random), place(random), place(random)) * 0.1f
                                   : Vector3(place(random), place(random), place(random));
        const Vector3 along = Vector3(place(random), place(random), place(random)) - from;
        const Ray ray(from, along);
        RaycastHit batched, lone;
        const bool met = Physics::RaycastInBatch(ray, batched, along.magnitude());
        ASSERT_EQ(Physics::Raycast(ray, lone, along.magnitude()), met) << "ray " << i;
        if (!met) continue;
        ++hits;
        EXPECT_EQ(batched.collider, lone.collider) << "ray " << i;
        EXPECT_NEAR(batched.distance, lone.distance, 1e-5f) << "ray " << i;
    }
    EXPECT_GT(hits, 1000);
}

// The batch's closed-form answers, worked by hand: where a ray enters each kind of shape, the normal there, and
// that a ray from inside meets nothing.
TEST_F(RaycastTest, ABatchMeetsBoxesSpheresAndCapsulesWhereTheyAre) {
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({10, 0, 0});
    ball.transform().SetLocalScale({2, 1, 1});
    ball.AddComponent<SphereCollider>();
    GameObject& pill = GameObject::Create("pill");
    pill.transform().SetPosition({0, 10, 0});
    pill.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    pill.AddComponent<CapsuleCollider>(); // radius 0.5, height 2, along local y: world x after the turn
    BoxCollider& turned = Box("turned", {0, 0, 10}, {2, 2, 2});
    turned.transform().SetRotation(Quaternion::Euler(0, 45, 0));
    world.Step(1.0 / 60.0);

    struct Case {
        Vector3 from, direction;
        const char* meets;
        float distance;
        Vector3 normal;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{10, 0, -5}, {0, 0, 1}, "ball", 4.0f, {0, 0, -1}}, // radius 0.5 scaled by the largest axis
        {{10, 5, 0.5f}, {0, -1, 0}, "ball", 5.0f - std::sqrt(0.75f), {0, std::sqrt(0.75f), 0.5f}},
        {{0, 10, -5}, {0, 0, 1}, "pill", 4.5f, {0, 0, -1}}, // the side
        {{-5, 10, 0}, {1, 0, 0}, "pill", 4.0f, {-1, 0, 0}}, // an end
        {{0.8f, 10, -5}, {0, 0, 1}, "pill", 5.0f - 0.4f, {0.6f, 0, -0.8f}},
        {{0.3f, 0, 5}, {0, 0, 1}, "turned", 5.3f - std::sqrt(2.0f), {h, 0, -h}}, // just right of a corner
        {{-5, 0, 10.3f}, {1, 0, 0}, "turned", 5.3f - std::sqrt(2.0f), {-h, 0, h}},
        {{10, 0, 0}, {0, 0, 1}, nullptr, 0, {}},      // from inside the ball
        {{0, 10, 0.2f}, {0, 0, 1}, nullptr, 0, {}},   // from inside the pill
        {{0, 0, 10}, {1, 0, 0}, nullptr, 0, {}},      // from inside the box
        {{0, 11.01f, -5}, {0, 0, 1}, nullptr, 0, {}}, // passes the pill by a centimetre
    };
    Physics::BeginRayBatch(Physics::DefaultRaycastLayers);
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool met = Physics::RaycastInBatch(Ray(c.from, c.direction), hit, 8.0f);
        ASSERT_EQ(met, c.meets != nullptr) << c.meets << " from z " << c.from.z;
        if (!met) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.meets) << c.from.z;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f) << c.meets << " from z " << c.from.z;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-5f) << c.meets << " from z " << c.from.z;
    }
}

} // namespace
} // namespace ember
