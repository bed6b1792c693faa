/*
 * Checks the state machine that drives a character: parameters, the transitions they trigger, and
 * the clip or blend a state poses its object with. A test writes parameters, states and
 * transitions into a controller asset and hands it to an Animator, which validates it at that
 * moment and throws if it is broken. After that the test sets parameters and steps the world,
 * because transitions and poses change in a step and not in the setter. Wrong parameter names or
 * kinds at run time only leave warnings in the world's log.
 */
#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"

#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ember {
namespace {

using testing_support::SetField;

// The default value is given in the argument matching the type: f for a float, i for an int, b for
// a bool. The others stay at zero.
AnimatorParameter Param(std::string name, AnimatorParameterType type, float f = 0, int i = 0, bool b = false) {
    return AnimatorParameter{std::move(name), type, f, i, b};
}

// An empty `from` means any state. The conditions refer to parameters by name and are checked when
// the controller is set, not here.
AnimatorTransition Go(std::string from, std::string to, std::vector<AnimatorCondition> conditions) {
    return AnimatorTransition{std::move(from), std::move(to), std::move(conditions)};
}

class AnimatorTest : public ::testing::Test {
protected:
    // States made here have neither clip nor blend; tests that need one copy the state list,
    // change it and write it back before Run. The first name is the state the machine starts in.
    AnimatorController& Machine(std::vector<AnimatorParameter> parameters, std::vector<std::string> stateNames = {},
                                std::vector<AnimatorTransition> transitions = {}) {
        AnimatorController& controller = world.CreateAsset<AnimatorController>("machine");
        std::vector<AnimatorState> states;
        for (std::string& n : stateNames) states.push_back({std::move(n), nullptr, {}});
        SetField(controller, "parameters", std::move(parameters));
        SetField(controller, "states", std::move(states));
        SetField(controller, "transitions", std::move(transitions));
        return controller;
    }
    // SetController throws on a broken machine, so this is for valid ones; ExpectRejected makes
    // its own animator for the others.
    Animator& Run(AnimatorController& controller) {
        Animator& animator = GameObject::Create("character").AddComponent<Animator>();
        animator.SetController(&controller);
        return animator;
    }
    // The running character of the game: idle until "Run", back on "Idle", dying from anywhere on "dead".
    Animator& Character() {
        return Run(Machine({Param("Run", AnimatorParameterType::Trigger), Param("Idle", AnimatorParameterType::Trigger),
                            Param("dead", AnimatorParameterType::Bool)},
                           {"Idle", "Running", "Dead"},
                           {Go("Idle", "Running", {{"Run", AnimatorConditionMode::If, 0}}),
                            Go("Running", "Idle", {{"Idle", AnimatorConditionMode::If, 0}}),
                            Go("", "Dead", {{"dead", AnimatorConditionMode::If, 0}})}));
    }

    void ExpectRejected(AnimatorController& controller, const std::string& fault);

    testing_support::TestWorld world;
};

TEST_F(AnimatorTest, NamesHashToTheirCrc32) {
    EXPECT_EQ(Animator::StringToHash("Run"), 1748754976);
    // The hash is the unsigned 32-bit CRC held in a signed int, so values with the top bit set
    // come out negative: 3626513111 - 4294967296 = -668454185. Code that stores or compares ids
    // must keep the sign.
    EXPECT_EQ(Animator::StringToHash("input"), -668454185);
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsInDeclaredOrder) {
    Animator& animator =
        Run(Machine({Param("speed", AnimatorParameterType::Float, 1.5f), Param("jump", AnimatorParameterType::Trigger),
                     Param("lives", AnimatorParameterType::Int, 0, 3),
                     Param("grounded", AnimatorParameterType::Bool, 0, 0, true)}));
    std::vector<std::string> names;
    for (const AnimatorParameter& p : animator.parameters()) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "jump", "lives", "grounded"}));
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_FALSE(animator.GetBool("jump"));
    EXPECT_EQ(animator.GetInteger("lives"), 3);
    EXPECT_TRUE(animator.GetBool("grounded"));
    // Set through the hashed id and read back by name below: both must reach the same parameter.
    animator.SetInteger(Animator::StringToHash("lives"), 2);
    animator.SetBool("grounded", false);
    EXPECT_EQ(animator.GetInteger("lives"), 2);
    EXPECT_FALSE(animator.GetBool("grounded"));
    // Reading a trigger with GetBool, as above, is allowed and leaves no warning.
    EXPECT_TRUE(world.log.entries.empty());
}

TEST_F(AnimatorTest, ATriggerIsConsumedByItsTransition) {
    Animator& animator = Character();
    EXPECT_TRUE(animator.IsInState("Idle"));
    animator.SetTrigger("Idle"); // no transition from Idle tests it: it waits
    animator.SetTrigger("Run");
    world.Step(0.1);
    EXPECT_TRUE(animator.IsInState("Running"));
    // Taking the transition cleared only the trigger it tested; "Idle" was set as well but belongs
    // to a transition from Running, so it stays set.
    EXPECT_FALSE(animator.GetBool("Run"));
    EXPECT_TRUE(animator.GetBool("Idle"));
    world.Step(0.1); // the waiting trigger now has its transition
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.GetBool("Idle"));
    animator.SetTrigger("Run");
    // Both calls come before the step, so the machine never sees the trigger and stays where it
    // is.
    animator.ResetTrigger("Run");
    world.Step(0.1);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolsHoldTheirTransitionAndAnyStateDoesNotReenter) {
    Animator& animator = Character();
    animator.SetTrigger("Run");
    world.Step(0.1);
    // The character is in Running, which has no transition of its own to Dead; the one with an
    // empty `from` applies.
    animator.SetBool("dead", true);
    world.Step(0.1);
    EXPECT_TRUE(animator.IsInState("Dead"));
    EXPECT_TRUE(animator.GetBool("dead")); // bools are not consumed
    // The bool is still true, so the any-state condition still holds while the machine is already
    // in its target.
    world.Step(0.1);
    EXPECT_TRUE(animator.IsInState("Dead"));
}

TEST_F(AnimatorTest, ADampedParameterApproachesItsTargetWithoutOvershoot) {
    Animator& animator = Run(Machine({Param("steer", AnimatorParameterType::Float)}));
    const int id = Animator::StringToHash("steer");
    float previous = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        // Arguments are the id, the target, the smoothing time and the time passed. The value
        // moves inside this call, so the world need not be stepped.
        animator.SetFloat(id, 1.f, 0.2f, 1.f / 60);
        const float now = animator.GetFloat(id);
        EXPECT_GE(now, previous) << "frame " << frame;
        EXPECT_LE(now, 1.f) << "frame " << frame;
        if (frame == 1) {
            EXPECT_GT(now, 0.f);
        }
        // 12 frames of 1/60 s are 0.2 s, exactly the smoothing time.
        if (frame == 12) {
            EXPECT_NEAR(now, 0.6f, 0.1f); // one smoothing time in: most of the way
        }
        previous = now;
    }
    // After 120 frames, 2 s or ten smoothing times, the remaining distance must be under 0.001.
    EXPECT_NEAR(previous, 1.f, 1e-3f);
    // Without a smoothing time the value is set at once, whatever damping went before.
    animator.SetFloat(id, -1.f);
    EXPECT_EQ(animator.GetFloat(id), -1.f);
}

TEST_F(AnimatorTest, WrongNamesAndKindsWarnAndChangeNothing) {
    Animator& animator = Run(Machine({Param("X", AnimatorParameterType::Float, 0.5f)}));
    // Three mistakes, three warnings: a name that does not exist, then a trigger call and an
    // integer call on a float. Only the first is about the name.
    animator.SetFloat("Y", 2.f);
    animator.SetTrigger("X");
    animator.SetInteger("X", 4);
    EXPECT_EQ(animator.GetFloat("X"), 0.5f);
    const auto warnings = world.log.OfType(LogType::Warning);
    // Stops the test unless there are three, so that indexing the second one below stays in range.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[1].message.find("'X', which is a float, not a trigger"), std::string::npos);
}

TEST_F(AnimatorTest, BrokenMachinesAreRejectedWithTheFaultNamed) {
    struct Case {
        std::vector<AnimatorParameter> parameters;
        std::vector<AnimatorTransition> transitions;
        std::string fault;
    };
    // Every machine here has the single state "Idle", so "Flying" is unknown. The faults cover a
    // transition's target, a condition's parameter, a comparison that does not suit a trigger, and
    // a name used for two parameters.
    const std::vector<Case> cases = {
        {{}, {Go("Idle", "Flying", {})}, "unknown state 'Flying'"},
        {{}, {Go("Idle", "Idle", {{"Run", AnimatorConditionMode::If, 0}})}, "unknown parameter 'Run'"},
        {{Param("Run", AnimatorParameterType::Trigger)},
         {Go("Idle", "Idle", {{"Run", AnimatorConditionMode::Greater, 0}})},
         "parameter 'Run' in a way"},
        {{Param("a", AnimatorParameterType::Int), Param("a", AnimatorParameterType::Bool)},
         {},
         "'a' is declared twice"},
    };
    for (const Case& c : cases) {
        AnimatorController& controller = Machine(c.parameters, {"Idle"}, c.transitions);
        ExpectRejected(controller, c.fault);
    }
}

TEST_F(AnimatorTest, BrokenBlendsAreRejectedWithTheFaultNamed) {
    struct Case {
        std::string parameterY;
        Vector2 secondPosition;
        std::string fault;
    };
    // A blend needs float parameters that exist and motions at different positions. The first
    // motion sits at (0, 0), so the last case puts the second on top of it.
    const std::vector<Case> cases = {
        {"Y", {1, 0}, "unknown parameter 'Y'"},
        {"fire", {1, 0}, "'fire', which is not a float"},
        {"X", {0, 0}, "two blend motions at one position"},
    };
    for (const Case& c : cases) {
        AnimatorController& controller =
            Machine({Param("X", AnimatorParameterType::Float), Param("fire", AnimatorParameterType::Trigger)}, {"Aim"});
        auto states = controller.states();
        // The fields are the X parameter, the Y parameter, the path of the object to turn and the
        // motions, each a position with the Euler angles of its pose.
        states[0].blend = {"X", c.parameterY, "", {{{0, 0}, {}}, {c.secondPosition, {0, 45, 0}}}};
        SetField(controller, "states", states);
        ExpectRejected(controller, c.fault);
    }
}

void AnimatorTest::ExpectRejected(AnimatorController& controller, const std::string& fault) {
    {
        Animator& animator = GameObject::Create("broken").AddComponent<Animator>();
        // The failure is reported inside the try, on the line reached only if SetController
        // returns. An exception of another type is not caught here and fails the test too.
        try {
            animator.SetController(&controller);
            ADD_FAILURE() << "accepted a machine with " << fault;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
        }
    }
}

TEST_F(AnimatorTest, AStatePlaysItsClip) {
    AnimationClip& wave = world.CreateAsset<AnimationClip>("wave");
    SetField(wave, "loop", true);
    SetField(wave, "curves", std::vector<AnimationCurve>{{"", AnimatedProperty::RotationZ, {{0, 0}, {1, 40}}}});
    AnimatorController& controller = Machine({Param("wave", AnimatorParameterType::Trigger)}, {"Still", "Waving"},
                                             {Go("Still", "Waving", {{"wave", AnimatorConditionMode::If, 0}})});
    // A copy of the controller's states; the change counts only once SetField writes it back,
    // before Run sets the controller.
    auto states = controller.states();
    states[1].clip = wave;
    SetField(controller, "states", states);
    Animator& animator = Run(controller);
    // "Still" has no clip, so a step there leaves the object unturned.
    world.Step(0.25);
    EXPECT_EQ(animator.transform().localEulerAngles().z, 0.f);
    animator.SetTrigger("wave");
    // The transition and the clip's first advance happen in the same step: 0.25 s into a curve of
    // 40 degrees per second is 10.
    world.Step(0.25);
    EXPECT_NEAR(animator.transform().localEulerAngles().z, 10.f, 1e-3f);
    EXPECT_TRUE(animator.playback().playing());
}

// A gun on a stand: "X" turns the barrel across (45 degrees at either end), "Y" raises it (30 up at 1), poses on
// a 3 x 3 grid.
TEST_F(AnimatorTest, ABlendTurnsItsTargetBetweenThePosesAroundItsPoint) {
    AnimatorController& controller =
        Machine({Param("X", AnimatorParameterType::Float), Param("Y", AnimatorParameterType::Float)}, {"Aim"});
    AnimatorBlendTree aim{"X", "Y", "Stand/Barrel", {}};
    // Nine motions, one at each whole-number point. Raising is a negative turn about X, so y = 1
    // gives -30 and y = -1 gives +30.
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            aim.motions.push_back({Vector2(float(x), float(y)), Vector3(-30.0f * float(y), 45.0f * float(x), 0.0f)});
    auto states = controller.states();
    states[0].blend = aim;
    SetField(controller, "states", states);
    Animator& animator = Run(controller);
    GameObject& stand = GameObject::Create("Stand");
    stand.transform().SetParent(&animator.transform(), false);
    GameObject& barrel = GameObject::Create("Barrel");
    barrel.transform().SetParent(&stand.transform(), false);

    struct Case {
        Vector2 point;
        Vector3 euler; // where the barrel points
    };
    // Grid points must give their own pose, and a point halfway along an edge the half turn: -0.5
    // gives -22.5. X = 3 is clamped to the pose at 1.
    const std::vector<Case> cases = {
        {{0, 0}, {0, 0, 0}},   {{1, 0}, {0, 45, 0}},   {{-0.5f, 0}, {0, -22.5f, 0}},
        {{0, 1}, {-30, 0, 0}}, {{1, -1}, {30, 45, 0}}, {{3, 0}, {0, 45, 0}}, // beyond the grid: its edge
    };
    // The cases share one animator, so both parameters are set every time; otherwise a value from
    // the case before would carry over.
    for (const Case& c : cases) {
        animator.SetFloat("X", c.point.x);
        animator.SetFloat("Y", c.point.y);
        world.Step(1.0 / 60);
        // Compares where the barrel points instead of its Euler angles, since different angles can
        // describe one direction. Roll about the barrel's own axis is therefore not checked.
        const Vector3 forward = barrel.transform().localRotation() * Vector3::forward();
        const Vector3 expected = Quaternion::Euler(c.euler) * Vector3::forward();
        EXPECT_NEAR(Vector3::Angle(forward, expected), 0.0f, 0.5f) << c.point.x << ", " << c.point.y;
    }
    // Halfway along both axes the barrel points between the four poses around: right and up.
    animator.SetFloat("X", 0.5f);
    animator.SetFloat("Y", 0.5f);
    world.Step(1.0 / 60);
    const Vector3 forward = barrel.transform().localRotation() * Vector3::forward();
    // The exact middle, 22.5 across and 15 up, would give about 0.37 for x and 0.26 for y. The
    // bounds are looser because blending four rotations need not land exactly there.
    EXPECT_GT(forward.x, 0.25f);
    EXPECT_GT(forward.y, 0.15f);
    EXPECT_EQ(stand.transform().localRotation(), Quaternion::identity()) << "only the path named turns";
}

} // namespace
} // namespace ember
