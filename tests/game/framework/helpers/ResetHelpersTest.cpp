// Reset helpers: a placement reset puts a child at the world origin (or at its parent's with the local one)
// and keeps the scale; a body reset stops it, or places the body itself while its object follows at the step;
// an animator reset touches only its kind of parameter.
#include "game/framework/helpers/AnimatorExtensions.h"
#include "game/framework/helpers/RigidbodyExtensions.h"
#include "game/framework/helpers/TransformExtensions.h"

#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/physics/Rigidbody.h"
#include "ember/physics/SphereCollider.h"
#include "support/LogCapture.h"

#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ember::Quaternion;
using ember::Vector3;

// The parent is both moved and turned, so the child's world and local poses differ and a reset in
// the wrong space would show. The child's scale is uneven and not 1, so a reset that touched it
// would show as well.
class ResetHelpersTest : public ::testing::Test {
protected:
    ResetHelpersTest() {
        parent.transform().SetPosition({5, 1, 0});
        parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
        child.transform().SetParent(&parent.transform());
        child.transform().SetLocalPosition({1, 2, 3});
        child.transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        child.transform().SetLocalScale({2, 3, 4});
    }
    // Must stay the first member: the initializers below create their objects in this world, and
    // members are initialized in the order they are declared.
    testing_support::TestWorld world;
    ember::GameObject& parent = ember::GameObject::Create("parent");
    ember::GameObject& child = ember::GameObject::Create("child");
};

TEST_F(ResetHelpersTest, ResetTransformPutsAChildAtTheWorldOriginAndKeepsItsScale) {
    // The parent stays where it is, so the child's local pose has to make up for it: its local
    // rotation ends as the inverse of the parent's 90 degree yaw, not as identity.
    TransformExtensions::ResetTransform(child.transform());
    EXPECT_EQ(child.transform().position(), Vector3::zero());
    EXPECT_EQ(child.transform().rotation(), Quaternion::identity());
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 3, 4));
}

TEST_F(ResetHelpersTest, ResetLocalTransformPutsAChildAtItsParentsOriginAndKeepsItsScale) {
    // With a zero local pose the child takes over the parent's world pose, which is why the
    // expected values are those given to the parent in the fixture.
    TransformExtensions::ResetLocalTransform(child.transform());
    EXPECT_EQ(child.transform().position(), Vector3(5, 1, 0));
    EXPECT_EQ(child.transform().rotation(), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(child.transform().localScale(), Vector3(2, 3, 4));
}

TEST_F(ResetHelpersTest, BodyResetsStopTheBodyAndPlaceTheBodyItself) {
    // Matches the step of 0.02 taken below, so that a physics step falls within it and carries the
    // body's pose over to the object.
    ember::Time::SetFixedDeltaTime(0.02f);
    ember::GameObject& ball = ember::GameObject::Create("ball");
    ball.transform().SetPosition({3, 4, 5});
    ball.AddComponent<ember::SphereCollider>();
    auto& body = ball.AddComponent<ember::Rigidbody>();
    // Without gravity the body gains no speed in the step, so the object can be expected at
    // exactly zero afterwards. The velocity reset matters for the same reason: a speed of (1, 2,
    // 3) would move the body by (0.02, 0.04, 0.06).
    body.SetUseGravity(false);
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});

    RigidbodyExtensions::ResetVelocity(body);
    EXPECT_EQ(body.velocity(), Vector3::zero());
    EXPECT_EQ(body.angularVelocity(), Vector3::zero());

    // Turns the body away from identity first, so that the rotation check after the reset has
    // something to prove.
    body.SetRotation(Quaternion::Euler(0, 45, 0));
    RigidbodyExtensions::ResetTransform(body);
    EXPECT_EQ(body.position(), Vector3::zero());
    EXPECT_EQ(body.rotation(), Quaternion::identity());
    // The reset wrote to the body only; the object keeps its old position until the world steps.
    EXPECT_EQ(ball.transform().position(), Vector3(3, 4, 5));
    world.Step(0.02);
    EXPECT_EQ(ball.transform().position(), Vector3::zero());
    EXPECT_EQ(ball.transform().rotation(), Quaternion::identity());
}

// One case: the reset to call and, for each kind of parameter, whether it must read as neutral
// afterwards. A kind whose flag is false must keep its value.
struct AnimatorReset {
    const char* name;
    void (*reset)(ember::Animator&);
    bool triggerCleared, boolsCleared, floatsCleared, integersCleared;
};

// Runs each reset on a new animator over one shared controller. Parameter values belong to the
// animator, so what one case clears doesn't reach the next.
TEST_F(ResetHelpersTest, AnimatorResetsTouchOnlyTheirKindOfParameter) {
    using Type = ember::AnimatorParameterType;
    const AnimatorReset resets[] = {
        {"ResetTriggers", &AnimatorExtensions::ResetTriggers, true, false, false, false},
        {"ResetBools", &AnimatorExtensions::ResetBools, false, true, false, false},
        {"ResetFloats", &AnimatorExtensions::ResetFloats, false, false, true, false},
        {"ResetIntegers", &AnimatorExtensions::ResetIntegers, false, false, false, true},
        {"ResetAll", &AnimatorExtensions::ResetAll, true, true, true, true},
    };
    testing_support::LogCapture log;
    auto& machine = world.CreateAsset<ember::AnimatorController>("machine");
    // Defaults that are not neutral, so a reset to zero is told apart from a rebind.
    testing_support::SetField(machine, "parameters",
                              std::vector<ember::AnimatorParameter>{{"fire", Type::Trigger},
                                                                    {"open", Type::Bool, 0, 0, true},
                                                                    {"speed", Type::Float, 1.5f},
                                                                    {"ammo", Type::Int, 0, 3},
                                                                    {"lit", Type::Bool, 0, 0, true},
                                                                    {"tilt", Type::Float, -2.f}});
    for (const AnimatorReset& r : resets) {
        SCOPED_TRACE(r.name);
        auto& animator = ember::GameObject::Create("door").AddComponent<ember::Animator>();
        animator.SetController(&machine);
        // Moves one trigger, one float and one integer off their defaults, while "open", "lit" and
        // "tilt" keep theirs. A reset must therefore clear written and untouched parameters alike,
        // and two of a kind show that it doesn't stop at the first.
        animator.SetTrigger("fire");
        animator.SetFloat("speed", 4.f);
        animator.SetInteger("ammo", 7);
        r.reset(animator);
        // A trigger is read through GetBool, which is true while it is set. No step runs between
        // setting and reading, so only the reset can have cleared it.
        EXPECT_EQ(animator.GetBool("fire"), !r.triggerCleared);
        EXPECT_EQ(animator.GetBool("open"), !r.boolsCleared);
        EXPECT_EQ(animator.GetBool("lit"), !r.boolsCleared);
        // Three outcomes can be told apart for "speed": 0 after a reset, 4 if left alone, and 1.5
        // if the animator had gone back to its defaults.
        EXPECT_EQ(animator.GetFloat("speed"), r.floatsCleared ? 0.f : 4.f);
        EXPECT_EQ(animator.GetFloat("tilt"), r.floatsCleared ? 0.f : -2.f);
        EXPECT_EQ(animator.GetInteger("ammo"), r.integersCleared ? 0 : 7);
    }
    EXPECT_TRUE(log.entries.empty()) << "no reset reaches a parameter of another kind";
}

// The controller has parameters, but none of the kind being reset. The call must change nothing
// and log nothing, and the set trigger must survive even though it is read through GetBool like a
// bool.
TEST_F(ResetHelpersTest, ResettingBoolsOfAMachineWithoutBoolsChangesNothing) {
    testing_support::LogCapture log;
    auto& machine = world.CreateAsset<ember::AnimatorController>("machine");
    testing_support::SetField(machine, "parameters",
                              std::vector<ember::AnimatorParameter>{{"fire", ember::AnimatorParameterType::Trigger},
                                                                    {"speed", ember::AnimatorParameterType::Float}});
    auto& animator = ember::GameObject::Create("door").AddComponent<ember::Animator>();
    animator.SetController(&machine);
    animator.SetTrigger("fire");
    animator.SetFloat("speed", 4.f);
    AnimatorExtensions::ResetBools(animator);
    EXPECT_TRUE(animator.GetBool("fire"));
    EXPECT_EQ(animator.GetFloat("speed"), 4.f);
    EXPECT_TRUE(log.entries.empty());
}

} // namespace
