// Reset helpers: a placement reset puts a child at the world origin (or at its parent's with the local one)
// and keeps the scale; a body reset stops it, or places the body itself while its object follows at the step.
#include "game/framework/RigidbodyExtensions.h"
#include "game/framework/TransformExtensions.h"

#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/physics/Rigidbody.h"
#include "ember/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using ember::Quaternion;
using ember::Vector3;

// Checks the reset helpers on a child under a moved and turned parent, and on a physics body. The
// parent stands at (5, 1, 0) with a quarter turn, so a reset in world space and one in the
// parent's space give different results. The body test resets velocity first and placement second,
// then steps the world to see the object follow.
class ResetHelpersTest : public ::testing::Test {
protected:
    ResetHelpersTest() {
        parent.transform().SetPosition({5, 1, 0});
        parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        child.transform().SetParent(&parent.transform());
        // Set after parenting, so these values are relative to the parent. The uneven scale would
        // show a reset that touched any axis.
        child.transform().SetLocalPosition({1, 2, 3});
        child.transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        child.transform().SetLocalScale({2, 3, 4});
    }
    // Declared first because members are built in this order, and `GameObject::Create` is given no
    // world and needs one to exist.
    ember::World world;
    ember::GameObject& parent = ember::GameObject::Create("parent");
    ember::GameObject& child = ember::GameObject::Create("child");
};

TEST_F(ResetHelpersTest, ResetTransformPutsAChildAtTheWorldOriginAndKeepsItsScale) {
    TransformExtensions::ResetTransform(child.transform());
    EXPECT_EQ(child.transform().position(), Vector3::zero());
    EXPECT_EQ(child.transform().rotation(), Quaternion::identity());
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 3, 4));
}

TEST_F(ResetHelpersTest, ResetLocalTransformPutsAChildAtItsParentsOriginAndKeepsItsScale) {
    TransformExtensions::ResetLocalTransform(child.transform());
    // A local position of zero is the parent's own place, and a local identity takes over its
    // quarter turn.
    EXPECT_EQ(child.transform().position(), Vector3(5, 1, 0));
    EXPECT_EQ(child.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 3, 4));
}

TEST_F(ResetHelpersTest, BodyResetsStopTheBodyAndPlaceTheBodyItself) {
    // Matches the `Step(0.02)` below, so that call covers one physics step.
    ember::Time::SetFixedDeltaTime(0.02f);
    ember::GameObject& ball = ember::GameObject::Create("ball");
    ball.transform().SetPosition({3, 4, 5});
    ball.AddComponent<ember::SphereCollider>();
    auto& body = ball.AddComponent<ember::Rigidbody>();
    // With gravity on, the step would pull the body away from the origin that the last checks
    // expect.
    body.SetUseGravity(false);
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});

    // Needed before the step as well: a velocity left at (1, 2, 3) would carry the body to about
    // (0.02, 0.04, 0.06) in 0.02 seconds.
    RigidbodyExtensions::ResetVelocity(body);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());

    // Turns the body away from identity first, so the rotation reset has something to undo.
    body.SetRotation(Quaternion::Euler(0, 45, 0));
    RigidbodyExtensions::ResetTransform(body);
    EXPECT_EQ(body.position(), Vector3::zero());
    EXPECT_EQ(body.rotation(), Quaternion::identity());
    // The helper moves the body only, and its object stays at (3, 4, 5) until the next step copies
    // the placement over.
    EXPECT_EQ(ball.transform().position(), Vector3(3, 4, 5));
    world.Step(0.02);
    EXPECT_EQ(ball.transform().position(), Vector3::zero());
    EXPECT_EQ(ball.transform().rotation(), Quaternion::identity());
}

} // namespace
