// Bodies: position and rotation live on the body and reach the transform at the next step; MovePosition moves
// at the next step; velocities, gravity and constraints act as set; a moved transform teleports its body.
#include "PhysicsScene.h"

#include "ember/core/Objects.h"
#include "ember/core/Time.h"

#include <functional>

namespace ember {
namespace {

// Drops, pushes and turns single balls, comparing what the body says with what its transform says
// before and after a step. The fixed step is set to 0.02 and the tests advance the world by the
// same 0.02, so each call is meant to run one physics step and distances can be worked out from
// the step count. Changes made on the body show in the transform only after a step, while a moved
// transform reaches the body in the next one. The later tests check when bodies fall asleep and
// what wakes them.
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
    // The body already answers with the new pose while the transform still shows the old one.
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
    // A move of 0.1 in one step of 0.02 is a speed of 5.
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
    // Fifty steps make one second, a fall of 4.905 by the formula. Adding gravity to the speed
    // before each move gives 9.81 * 0.0004 * 1275 = 5.0, so the margin has to cover about 0.1.
    EXPECT_NEAR(falling.transform().position().y, 10 - 0.5f * 9.81f, 0.15f);
    // One second at speed 1 from x = 5 ends at 6, so nothing may slow the body down.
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
    // The step must take the new place from the transform, not write the body's old place over it.
    EXPECT_EQ(body.position(), Vector3(3, 0, 0));
    EXPECT_EQ(body.transform().position(), Vector3(3, 0, 0));
}

TEST_F(BodyTest, AKinematicBodyTurnedInStepsBelowTheMathsToleranceWhileMovingKeepsEveryStep) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    world.Step(0.02);
    // A turn of 0.05 degrees compares "equal" to the last pose, yet each one must reach the body before the
    // move writes the body's pose back to the transform, or the next turn starts from the old heading.
    for (int i = 1; i <= 200; ++i) {
        // Each turn builds on the heading read back from the transform, so a step that is lost
        // once is missing from the final angle.
        body.transform().SetRotation(body.transform().rotation() * Quaternion::Euler(0, 0.05f, 0));
        body.MovePosition({0.01f * static_cast<float>(i), 0, 0});
        world.Step(0.02);
    }
    // 200 turns of 0.05 make 10 degrees. The tolerance is smaller than a single turn, so even one
    // lost step fails.
    EXPECT_NEAR(Quaternion::Angle(body.rotation(), Quaternion::Euler(0, 10, 0)), 0.0f, 1e-2f);
    EXPECT_NEAR(body.transform().rotation().eulerAngles().y, 10.0f, 1e-2f);
    EXPECT_NEAR(body.transform().position().x, 2.0f, 1e-5f);
}

// Resting bodies sleep and keep their place; whatever would move them wakes them, and they then act as before.
TEST_F(BodyTest, RestingBodiesSleepUntilAMoveAForceAContactOrTheirGroundGoingAwayWakesThem) {
    BoxCollider& ground = Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    struct Case {
        const char* what;
        std::function<void(Rigidbody& ball)> wake;
        std::function<bool(const Rigidbody& ball)> woken; // after a few steps
    };
    // Set only by the case with the kinematic body; the loop below moves and destroys it whenever
    // it is not null.
    Rigidbody* pusher = nullptr;
    // Switching the ground off comes last, because nothing switches it on again and the other
    // cases need it to rest on.
    const Case cases[] = {
        {"a force",
         [](Rigidbody& b) {
             b.AddForce({0, 500, 0});
         },
         [](const Rigidbody& b) { return b.transform().position().y > 0.6f; }},
        {"a speed",
         [](Rigidbody& b) {
             b.SetVelocity({2, 0, 0});
         },
         [](const Rigidbody& b) { return b.transform().position().x > 0.05f; }},
        {"a moved transform",
         [](Rigidbody& b) {
             b.transform().SetPosition({0, 3, 0});
         },
         [](const Rigidbody& b) { return b.transform().position().y < 2.99f; }},
        {"a kinematic body running into it",
         [&](Rigidbody& b) {
             pusher = &Ball({-1.2f, 0.5f, 0}, true);
             pusher->MovePosition({-0.6f, 0.5f, 0});
         },
         [](const Rigidbody& b) { return b.transform().position().x > 0.05f; }},
        {"its ground going away", [&](Rigidbody&) { ground.gameObject().SetActive(false); },
         [](const Rigidbody& b) { return b.transform().position().y < 0.48f; }},
    };
    for (const Case& c : cases) {
        // The ball has radius 0.5, so it starts 0.1 above the ground and settles near y = 0.5.
        Rigidbody& ball = Ball({0, 0.6f, 0}, false);
        for (int i = 0; i < 200 && !ball.IsSleeping(); ++i) world.Step(0.02);
        ASSERT_TRUE(ball.IsSleeping()) << c.what;
        const Vector3 rest = ball.transform().position();
        EXPECT_NEAR(rest.y, 0.5f, 0.02f) << c.what;
        for (int i = 0; i < 50; ++i) world.Step(0.02);
        // The comparison is exact, since a sleeping ball may not drift at all in 50 steps.
        EXPECT_EQ(ball.transform().position(), rest) << c.what;

        c.wake(ball);
        // Five steps of free fall cover about 0.06, enough to bring the ball below 2.99 from 3 and
        // below 0.48 from 0.5.
        for (int i = 0; i < 5; ++i) {
            // A kinematic body stops after the step that moved it, so it needs a new target before
            // each one.
            if (pusher) pusher->MovePosition(pusher->position() + Vector3(0.05f, 0, 0));
            world.Step(0.02);
        }
        EXPECT_FALSE(ball.IsSleeping()) << c.what;
        EXPECT_TRUE(c.woken(ball)) << c.what << ": " << ball.transform().position().x << ", "
                                   << ball.transform().position().y;
        // The ball is removed so that the next case can drop its own in the same place.
        DestroyImmediate(ball.gameObject());
        if (pusher) DestroyImmediate(pusher->gameObject());
        // Reset, or the next case would move a destroyed body.
        pusher = nullptr;
    }
}

TEST_F(BodyTest, AKinematicBodySleepsOnceAStepSawItStillAndAMoveWakesIt) {
    Rigidbody& body = Ball({0, 0, 0}, true);
    body.MovePosition({0.1f, 0, 0});
    world.Step(0.02);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f);
    // This step saw no move, so the speed drops to exactly 0 and the body sleeps.
    world.Step(0.02);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(body.velocity(), Vector3::zero());
    body.MovePosition({0.2f, 0, 0});
    // The move wakes the body at once, before any step has run.
    EXPECT_FALSE(body.IsSleeping());
    world.Step(0.02);
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-3f);
}

TEST_F(BodyTest, ABadMassIsRefusedByName) {
    Rigidbody& body = Ball({0, 0, 0}, false);
    // Zero is refused with an exception and not taken as a mass.
    EXPECT_THROW(body.SetMass(0), std::invalid_argument);
}

} // namespace
} // namespace ember
