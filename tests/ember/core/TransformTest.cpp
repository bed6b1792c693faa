// Placement: world and local readings under a moved, turned and scaled parent, re-parenting with and without
// keeping the world placement, and the order of children.
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ember {
namespace {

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
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale(Vector3(2, 2, 2));
    }
    testing_support::TestWorld world;
    Transform& parent = GameObject::Create("Parent").transform();
    Transform& child = GameObject::Create("Child").transform();
};

TEST_F(TransformTest, WorldPlacementComposesTheParentsAndWritesBackThroughThem) {
    child.SetParent(&parent, false);
    child.SetLocalPosition(Vector3(0, 0, 1));
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(parent.forward(), Vector3(1, 0, 0));
    ExpectNear(child.position(), Vector3(12, 0, 0));
    ExpectNear(child.forward(), Vector3(0, 0, -1));
    ExpectNear(child.lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent.TransformPoint(Vector3(0, 1, 1)), Vector3(12, 2, 0));
    ExpectNear(parent.InverseTransformPoint(Vector3(12, 2, 0)), Vector3(0, 1, 1));
    ExpectNear(child.localToWorldMatrix().MultiplyPoint(Vector3::zero()), child.position());

    child.SetPosition(Vector3(10, 4, 0));
    ExpectNear(child.localPosition(), Vector3(0, 2, 0));
    child.SetRotation(Quaternion::identity());
    ExpectSameRotation(child.localRotation(), Quaternion::Euler(0, -90, 0));
    ExpectNear(child.forward(), Vector3(0, 0, 1));

    child.LookAt(Vector3(10, 4, 5));
    ExpectNear(child.forward(), Vector3(0, 0, 1));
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
    ExpectNear(child.localScale(), Vector3(0.5f, 0.5f, 0.5f));

    child.SetParent(nullptr, false); // keeps the local numbers, now relative to the root
    ExpectNear(child.position(), child.localPosition());
    ExpectNear(child.localScale(), Vector3(0.5f, 0.5f, 0.5f));

    const Vector3 local(0, 0, 2);
    child.SetLocalPosition(local);
    child.SetParent(&parent, false);
    ExpectNear(child.localPosition(), local);
    ExpectNear(child.position(), Vector3(14, 0, 0));
    EXPECT_EQ(child.parent(), &parent);
    EXPECT_TRUE(child.IsChildOf(parent));
    EXPECT_EQ(&child.root(), &parent);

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
        for (int i = 0; i < parent.childCount(); ++i) names += parent.GetChild(i).gameObject().name().back();
        return names;
    };
    EXPECT_EQ(order(), "0123");
    kids[3]->SetAsFirstSibling();
    EXPECT_EQ(order(), "3012");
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
    EXPECT_THROW(parent.GetChild(2), std::out_of_range);
    EXPECT_THROW(parent.GetChild(-1), std::out_of_range);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesTheHierarchy) {
    GameObject& grand = GameObject::Create("Grand");
    grand.transform().SetParent(&child);
    parent.gameObject().SetActive(false);
    child.SetParent(&parent);
    EXPECT_FALSE(grand.activeInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(grand.activeInHierarchy());
}

} // namespace
} // namespace ember
