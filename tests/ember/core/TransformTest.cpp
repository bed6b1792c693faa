// Placement: world and local readings under a moved, turned and scaled parent, re-parenting with and without
// keeping the world placement, the order of children, and kept placements against fresh ones.
#include "support/Fields.h"

#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace ember {
namespace {

// Compares by distance, since the turns and scales leave small rounding errors in the coordinates.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), 1e-4f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

void ExpectSameRotation(const Quaternion& a, const Quaternion& b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        // The parent stands at (10, 0, 0), turned 90° about y (its forward is world +x), scaled 2.
        parent.SetPosition(Vector3(10, 0, 0));
        // The turn takes local +z to world +x and local +x to world -z, while y stays; the numbers
        // in the tests follow from this.
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale(Vector3(2, 2, 2));
    }
    testing_support::TestWorld world;
    // Both are declared after world, which must exist before anything can be created in it.
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child").transform();
};

TEST_F(TransformTest, WorldPlacementComposesTheParentsAndWritesBackThroughThem) {
    child.SetParent(&parent, false);
    child.SetLocalPosition(Vector3(0, 0, 1));
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(parent.forward(), Vector3(1, 0, 0));
    // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 to (12, 0, 0).
    ExpectNear(child.position(), Vector3(12, 0, 0));
    // Two quarter turns about y, the parent's and the child's own, make a half turn, so forward is
    // -z.
    ExpectNear(child.forward(), Vector3(0, 0, -1));
    ExpectNear(child.lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent.TransformPoint(Vector3(0, 1, 1)), Vector3(12, 2, 0));
    ExpectNear(parent.InverseTransformPoint(Vector3(12, 2, 0)), Vector3(0, 1, 1));
    ExpectNear(child.localToWorldMatrix().MultiplyPoint(Vector3::zero()), child.position());

    child.SetPosition(Vector3(10, 4, 0));
    // The way back: minus the parent's position leaves (0, 4, 0), the turn does not touch y, and
    // dividing by the scale 2 gives (0, 2, 0).
    ExpectNear(child.localPosition(), Vector3(0, 2, 0));
    child.SetRotation(Quaternion::identity());
    // To stand unturned in the world, the child has to undo the parent's 90 degrees.
    ExpectSameRotation(child.localRotation(), Quaternion::Euler(0, -90, 0));
    ExpectNear(child.forward(), Vector3(0, 0, 1));

    child.LookAt(Vector3(10, 4, 5));
    ExpectNear(child.forward(), Vector3(0, 0, 1));
    // The child stands at (10, 4, 0), so this target lies straight along +x.
    child.LookAt(Vector3(20, 4, 0));
    ExpectNear(child.forward(), Vector3(1, 0, 0));
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalPlacementAsAsked) {
    child.SetPosition(Vector3(1, 2, 3));
    child.SetRotation(Quaternion::Euler(0, 45, 0));
    child.SetParent(&parent); // keeps world placement by default
    ExpectNear(child.position(), Vector3(1, 2, 3));
    ExpectSameRotation(child.rotation(), Quaternion::Euler(0, 45, 0));
    ExpectNear(child.lossyScale(), Vector3(1, 1, 1));
    // World scale 1 under a parent of scale 2 needs a local scale of 0.5.
    ExpectNear(child.localScale(), Vector3(0.5f, 0.5f, 0.5f));

    child.SetParent(nullptr, false); // keeps the local numbers, now relative to the root
    ExpectNear(child.position(), child.localPosition());
    ExpectNear(child.localScale(), Vector3(0.5f, 0.5f, 0.5f));

    const Vector3 local(0, 0, 2);
    child.SetLocalPosition(local);
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), local);
    // Local (0, 0, 2) becomes (0, 0, 4) by scale and (4, 0, 0) by the turn, then 10 is added.
    ExpectNear(child.position(), Vector3(14, 0, 0));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(child.IsChildOf(parent));
    EXPECT_EQ(&child.root(), &parent);

    // A transform may not go under its own descendant or under itself, as the tree would become a
    // loop.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
    EXPECT_THROW(parent.SetParent(&parent), std::invalid_argument);
}

TEST_F(TransformTest, ChildrenKeepTheirOrderThroughMovesAndRemovals) {
    Transform* kids[4];
    for (int i = 0; i < 4; ++i) {
        kids[i] = &GameObject::Create("Kid" + std::to_string(i)).transform();
        kids[i]->SetParent(&parent);
    }
    auto order = [&] {
        std::string names;
        // Takes the last character of each name, so "3012" reads as Kid3, Kid0, Kid1, Kid2.
        for (int i = 0; i < parent.childCount(); ++i) names += parent.GetChild(i).gameObject().name().back();
        return names;
    };
    EXPECT_EQ(order(), "0123");
    kids[3]->SetAsFirstSibling();
    EXPECT_EQ(order(), "3012");
    // The index counts in the list without the moved child: taking 3 out leaves "012", and putting
    // it in at 2 gives "0132".
    kids[3]->SetSiblingIndex(2);
    EXPECT_EQ(order(), "0132");
    EXPECT_EQ(kids[3]->GetSiblingIndex(), 2);
    kids[0]->SetAsLastSibling();
    EXPECT_EQ(order(), "1320");
    kids[1]->SetParent(&child);
    EXPECT_EQ(order(), "320");
    DestroyImmediate(kids[2]->gameObject());
    EXPECT_EQ(order(), "30");
    EXPECT_EQ(parent.Find("Kid0"), kids[0]);
    EXPECT_EQ(parent.Find("Kid1"), nullptr) << "only direct children";
    // Two children are left, so 0 and 1 are the only valid indices.
    EXPECT_THROW(parent.GetChild(2), std::out_of_range);
    EXPECT_THROW(parent.GetChild(-1), std::out_of_range);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesTheHierarchy) {
    GameObject& grand = GameObject::Create("Grand");
    grand.transform().SetParent(&child);
    parent.gameObject().SetActive(false);
    child.SetParent(&parent);
    // Grand's own flag was never touched; it is inactive only through its ancestors, so moving
    // Child back to the root is enough to make it active again.
    EXPECT_FALSE(grand.activeInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(grand.activeInHierarchy());
}

} // namespace
} // namespace ember

namespace ember {
namespace {

// The world placement worked out afresh from the locals, by the sums the transform itself uses.
struct Fresh {
    Vector3 position, scale;
    Quaternion rotation;
};
Fresh Afresh(const Transform& t) {
    // The recursion ends at a transform without a parent, whose local values are its world
    // placement. Below that, scales multiply axis by axis and the parent's rotation stands on the
    // left.
    if (!t.parent()) return {t.localPosition(), t.localScale(), t.localRotation()};
    const Fresh up = Afresh(*t.parent());
    return {t.parent()->TransformPoint(t.localPosition()), Vector3::Scale(up.scale, t.localScale()),
            up.rotation * t.localRotation()};
}

// Exact comparison without any tolerance, so even a rounding difference from another order of sums
// counts as a mismatch.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Kept placements read exactly as fresh ones after every kind of change anywhere up the tree, and a stamp moves
// whenever a placement may have.
TEST(TransformPlacement, KeptPlacementsMatchFreshOnesToTheBitThroughEveryKindOfChange) {
    World world;
    // A fixed seed makes a failing round come up again when the test is rerun with the same
    // standard library.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<Transform*> all;
    for (int i = 0; i < 10; ++i) all.push_back(&GameObject::Create("t" + std::to_string(i)).transform());
    // Parent i / 3 is always a smaller index, so no loop can arise: 1 and 2 go under 0, 3 to 5
    // under 1, 6 to 8 under 2, and 9 under 3, three levels below the root.
    for (int i = 1; i < 10; ++i) all[static_cast<size_t>(i)]->SetParent(all[static_cast<size_t>(i / 3)], false);
    using Change = std::function<void(Transform&)>;
    // Ten kinds of change taken in turn, so 300 rounds use each one 30 times. The scale factors
    // stay above zero: x between 0.4 and 1.6, z between 0.7 and 1.3.
    const std::vector<Change> changes = {
        [&](Transform& t) { t.SetLocalPosition({value(random), value(random), value(random)}); },
        [&](Transform& t) { t.SetPosition({value(random), value(random), value(random)}); },
        [&](Transform& t) { t.SetRotation(Quaternion::Euler(30 * value(random), 30 * value(random), 0)); },
        [&](Transform& t) { t.Rotate({0, 20 * value(random), 0}); },
        [&](Transform& t) { t.SetLocalScale({1 + 0.2f * value(random), 1, 1 - 0.1f * value(random)}); },
        [&](Transform& t) { t.SetLocalEulerAngles({0, 0, 15 * value(random)}); },
        [&](Transform& t) { t.LookAt({value(random), value(random), 9}); },
        [&](Transform& t) {
            Transform* other = all[static_cast<size_t>(pick(random))];
            // SetParent throws for the object itself or a descendant, so such picks are skipped
            // and that round changes nothing.
            if (other != &t && !other->IsChildOf(t)) t.SetParent(other, pick(random) % 2 == 0);
        },
        // Content fills in the fields of what it builds past the setters, after placements were read.
        [&](Transform& t) {
            world.BeginConstruction();
            Transform& built = GameObject::Create("built").transform();
            built.SetParent(&t, false);
            // This read makes the transform keep a placement before the field is written past its
            // setter; without it the case of an outdated kept value would not arise.
            built.position();
            testing_support::SetField(built, "localPosition", Vector3(value(random), 0, value(random)));
            world.EndConstruction();
            all.push_back(&built);
        },
        [&](Transform& t) {
            GameObject& copy = world.Instantiate(t.gameObject(), t.parent());
            all.push_back(&copy.transform());
        },
    };
    for (int round = 0; round < 300; ++round) {
        // The pick runs from 0 to 9 and the list never shrinks below ten, so the changed transform
        // is one of the first ten. Built objects and copies are added to the list and checked in
        // later rounds.
        Transform& t = *all[static_cast<size_t>(pick(random)) % all.size()];
        std::vector<uint64_t> stamps;
        std::vector<Fresh> before;
        // A stamp speaks of changes since the placement was last read, as a reader keeps it.
        for (const Transform* x : all) {
            before.push_back(Afresh(*x));
            x->position();
            stamps.push_back(x->placementStamp());
        }
        changes[static_cast<size_t>(round) % changes.size()](t);
        // Bounded by the stamps and not by the list, because the change may just have added a
        // transform that has no earlier reading.
        for (size_t i = 0; i < stamps.size(); ++i) {
            const Transform& x = *all[i];
            const Fresh fresh = Afresh(x);
            ASSERT_TRUE(Same(x.position(), fresh.position)) << "round " << round << " " << x.gameObject().name();
            ASSERT_TRUE(Same(x.rotation(), fresh.rotation)) << "round " << round;
            ASSERT_TRUE(Same(x.lossyScale(), fresh.scale)) << "round " << round;
            // Tested in one direction only: a moved placement must have a new stamp, but a new
            // stamp without movement is allowed.
            if (!Same(fresh.position, before[i].position) || !Same(fresh.rotation, before[i].rotation) ||
                !Same(fresh.scale, before[i].scale)) {
                EXPECT_NE(x.placementStamp(), stamps[i]) << "round " << round << ": moved without a new stamp";
            }
        }
    }
}

} // namespace
} // namespace ember
