/*
 * Raises the level events one by one and reads from the animator which trigger each of them has
 * fired. The component takes up its subscriptions in its first frame, so the events before the
 * world's first step must leave both triggers unset, and the same start event after it must set
 * one.
 */
#include "game/movement/SwerveAnimatorController.h"
#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "game/framework/events/EventManager.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Orvane::Core::EventManager;

// The triggers wait in a machine without states, so each raise shows which one it fired.
TEST(SwerveAnimatorController, RunsWhenALevelStartsAndIdlesWhenItEndsFromTheFirstFrameOn) {
    testing_support::TestWorld world;
    auto& machine = world.CreateAsset<ember::AnimatorController>("runner");
    testing_support::SetField(machine, "parameters",
                              std::vector<ember::AnimatorParameter>{{"Run", ember::AnimatorParameterType::Trigger},
                                                                    {"Idle", ember::AnimatorParameterType::Trigger}});
    world.BeginConstruction();
    auto& runner = ember::GameObject::Create("runner");
    auto& animator = runner.AddComponent<ember::Animator>();
    animator.SetController(&machine);
    runner.AddComponent<SwerveAnimatorController>();
    world.EndConstruction();

    EventManager::StartLevel(1);
    EventManager::FailLevel(1);
    EXPECT_FALSE(animator.GetBool(SwerveAnimatorController::RunHash)) << "not subscribed before its first frame";
    EXPECT_FALSE(animator.GetBool(SwerveAnimatorController::IdleHash));
    world.Step(0.02);

    EventManager::StartLevel(1);
    EXPECT_TRUE(animator.GetBool("Run"));
    EXPECT_FALSE(animator.GetBool("Idle"));
    // The three ways a level can end, which all have to lead to the same trigger.
    const std::function<void()> ends[] = {[] { EventManager::NextLevel(1); }, [] { EventManager::FailLevel(1); },
                                          [] { EventManager::SuccessLevel(1); }};
    for (const auto& end : ends) {
        // No state uses the triggers up, so they stay set until they are reset. Without this, the
        // Idle of the first ending would let the next two pass even if they fired nothing.
        animator.ResetTrigger("Run");
        animator.ResetTrigger("Idle");
        end();
        EXPECT_TRUE(animator.GetBool("Idle"));
        EXPECT_FALSE(animator.GetBool("Run"));
    }
}
