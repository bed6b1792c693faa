/*
 * Drives input from a script, one frame per step, and checks what game code reads back through the
 * static `Input` calls. Each test first tells the script what fingers or buttons do and then steps
 * the world, because the readings belong to the frame just stepped. The cases cover touch phases
 * and travel, the order of touches, one-frame button edges, errors on misuse, and the clean state
 * a new world begins with.
 */
#include "ember/input/Input.h"
#include "ember/core/World.h"
#include "ember/input/ScriptedInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using ember::Input;
using ember::ScriptedInput;
using ember::TouchPhase;
using ember::Vector2;

namespace {

constexpr double kFrame = 1.0 / 60;

// A world driven by a script, stepped one frame per call.
struct ScriptedWorld {
    testing_support::TestWorld world;
    // Members are built in order, so the world exists before the source is installed. This is only
    // a reference; the struct does not own the source.
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    void Step() { world.Step(kFrame); }
};

} // namespace

TEST(Input, ScriptedFingerGoesThroughEveryPhaseWithItsTravel) {
    ScriptedWorld w;
    struct Frame {
        Vector2 press;
        bool release;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // Delta is the travel since the frame before: (130, 180) - (100, 200) = (30, -20). The last
    // row's press is never read, since a lift without a point keeps the last position.
    const Frame frames[] = {
        {{100, 200}, false, TouchPhase::Began, {100, 200}, {0, 0}},
        {{130, 180}, false, TouchPhase::Moved, {130, 180}, {30, -20}},
        {{130, 180}, false, TouchPhase::Stationary, {130, 180}, {0, 0}},
        {{0, 0}, true, TouchPhase::Ended, {130, 180}, {0, 0}},
    };
    for (const Frame& f : frames) {
        if (f.release)
            w.script.Release(7);
        else
            w.script.Press(7, f.press);
        w.Step();
        ASSERT_EQ(Input::touchCount(), 1);
        const ember::Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, f.phase);
        EXPECT_EQ(t.position, f.position);
        EXPECT_EQ(t.deltaPosition, f.delta);
    }
    w.Step();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch shows for one frame only";
}

TEST(Input, LiftAtANewPointReportsTheLastStretchAndCancelIsItsOwnPhase) {
    ScriptedWorld w;
    w.script.Press(1, {10, 10});
    w.script.Press(2, {500, 500});
    w.Step();
    // The lift carries its own point, so the final travel (40, 50) - (10, 10) = (30, 40) arrives
    // with Ended, without a Moved frame before it.
    w.script.Release(1, {40, 50});
    w.script.Cancel(2);
    w.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, 40));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(500, 500));
}

TEST(Input, TouchesKeepTheOrderInWhichFingersLanded) {
    ScriptedWorld w;
    w.script.Press(5, {1, 1});
    w.Step();
    w.script.Press(2, {2, 2});
    w.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    // The first step shows finger 5 as Ended, the second drops it and finger 2 moves down to index
    // 0. An index therefore does not identify a finger across frames; fingerId does.
    w.script.Release(5);
    w.Step();
    w.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST(Input, MouseButtonsReportPressAndReleaseForOneFrame) {
    ScriptedWorld w;
    w.script.MoveMouse({320, 40});
    w.script.SetMouseButton(1, true);
    w.Step();
    EXPECT_EQ(Input::mousePosition(), ember::Vector3(320, 40, 0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Nothing is scripted here: the button stays held, but its press edge is gone.
    w.Step();
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    w.script.SetMouseButton(1, false);
    w.Step();
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    w.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(1));
}

TEST(Input, BadIndicesAndScriptMistakesAreNamed) {
    ScriptedWorld w;
    w.Step();
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetMouseButton(3), std::out_of_range);
    EXPECT_THROW(w.script.Release(4), std::logic_error) << "finger 4 is not down";
    // This press has not been stepped yet, so the lift would fall in the same frame.
    w.script.Press(4, {1, 1});
    EXPECT_THROW(w.script.Release(4), std::logic_error) << "a landing and a lift need two frames";
}

TEST(Input, EachWorldStartsWithNoFingersAndNoSource) {
    {
        ScriptedWorld w;
        w.script.Press(0, {1, 1});
        w.Step();
        ASSERT_EQ(Input::touchCount(), 1);
    }
    // The first world is gone by now, with its finger still down, so anything left in the static
    // state would show here.
    testing_support::TestWorld fresh;
    fresh.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::source(), nullptr);
}
