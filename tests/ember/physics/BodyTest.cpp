// Bodies: position and rotation live on the body and reach the transform at the next step; MovePosition moves
// at the next step; velocities, gravity and constraints act as set; a moved transform teleports its body.
#include "PhysicsScene.h"

#include "ember/core/Time.h"

namespace ember {
namespace {

class BodyTest : public PhysicsScene {
protected:
    BodyTest() { Time::SetFixedDeltaTime(0.02f); }
    Rigidbody& Ball(Vector3 at, bool kinematic) {
        GameObject& go = GameObject::Create("ball");
        go.transform().SetPosition(at);
        go.AddComponent<SphereCollider>();
        return Body(go, kinematic);
    }
};

TEST_F(BodyTest, PositionAndRotationAreSetOnTheBodyAndTheTransformFollowsAfterTheStep) {
    Rigidbody& body = Ball({1, 2, 3}, true);
    body.SetPosition(Vector3::zero());
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(body.position(), Vector3::zero());
    EXPECT_EQ(body.transform().position(), Vector3(1, 2, 3));

    world.Step(0.02);
    EXPECT_EQ(body.transform().position(), Vector3::zero());
    EXPECT_EQ(body.transform().rotation(), Quaternion::Euler(0, 90, 0));
}

TEST_F(BodyTest, MovePositionTakesEffectAtTheNextStepAndGivesAKinematicBodyItsVelocity) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    body.MovePosition({0.1f, 0, 0});
    EXPECT_EQ(body.position(), Vector3::zero());
    world.Step(0.02);
    EXPECT_EQ(body.transform().position(), Vector3(0.1f, 0, 0));
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f);
}

TEST_F(BodyTest, GravityVelocityAndFrozenAxesActOnADynamicBody) {
    Rigidbody& falling = Ball({0, 10, 0}, false);
    Rigidbody& floating = Ball({5, 10, 0}, false);
    floating.SetUseGravity(false);
    floating.SetVelocity({1, 0, 0});
    Rigidbody& pinned = Ball({10, 10, 0}, false);
    pinned.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);

    for (int i = 0; i < 50; ++i) world.Step(0.02);
    EXPECT_NEAR(falling.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(floating.transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(floating.transform().position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(pinned.transform().position().y, 10.0f, 1e-4f);

    floating.SetVelocity(Vector3::zero());
    floating.SetAngularVelocity(Vector3::zero());
    world.Step(0.02);
    EXPECT_EQ(floating.velocity(), Vector3::zero());
    EXPECT_NEAR(floating.transform().position().x, 6.0f, 1e-3f);
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody& body = Ball({0, 0, 0}, false);
    body.SetUseGravity(false);
    body.transform().SetPosition({3, 0, 0});
    world.Step(0.02);
    EXPECT_EQ(body.position(), Vector3(3, 0, 0));
    EXPECT_EQ(body.transform().position(), Vector3(3, 0, 0));
}

TEST_F(BodyTest, AKinematicBodyTurnedInStepsBelowTheMathsToleranceWhileMovingKeepsEveryStep) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    world.Step(0.02);
    // A turn of 0.05 degrees compares "equal" to the last pose, yet each one must reach the body before the
    // move writes the body's pose back to the transform, or the next turn starts from the old heading.
    for (int i = 1; i <= 200; ++i) {
        body.transform().SetRotation(body.transform().rotation() * Quaternion::Euler(0, 0.05f, 0));
        body.MovePosition({0.01f * static_cast<float>(i), 0, 0});
        world.Step(0.02);
    }
    EXPECT_NEAR(Quaternion::Angle(body.rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(body.transform().rotation().eulerAngles().y, 10.0f, 1e-2f);
    EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-5f);
}

TEST_F(BodyTest, ABadMassIsRefusedByName) {
    Rigidbody& body = Ball({0, 0, 0}, false);
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
}

} // namespace
} // namespace ember
