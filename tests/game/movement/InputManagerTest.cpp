/*
 * Moves a scripted finger frame by frame past the swipe detector and collects what it raises on
 * the static OnSwipe event. Press and Release change the script, step the world and then run the
 * detector, so a test can read the recorder right after them. The threshold and the release mode
 * are passed anew with each frame, so a test sets them before its first Press.
 */
#include "game/movement/InputManager.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using ember::Vector2;
using Orvane::Game::Mechanics::InputManager;
using Orvane::Game::Mechanics::SwipeData;
using Orvane::Game::Mechanics::SwipeDirection;

namespace {

struct Recorder {
    std::vector<SwipeData> swipes;
    void On(SwipeData data) { swipes.push_back(data); }
};

// One finger driven frame by frame; the detector runs after each frame's input, as its owner's Update would.
struct InputManagerTest : ::testing::Test {
    testing_support::TestWorld world;
    ember::ScriptedInput& script = ember::Input::UseSource<ember::ScriptedInput>();
    InputManager& detector = ember::GameObject::Create("swipes").AddComponent<InputManager>();
    Recorder recorder;
    float threshold = 50.0f;
    bool onlyAfterRelease = false;

    void SetUp() override { InputManager::OnSwipe.Subscribe(&recorder, &Recorder::On); }
    // The event is static and outlives the fixture, so a recorder left subscribed would be called
    // after it is gone.
    void TearDown() override { InputManager::OnSwipe.Unsubscribe(&recorder, &Recorder::On); }

    // The step comes first because it brings the scripted input into the frame; the detector would
    // otherwise judge the previous one.
    void Frame() {
        world.Step(1.0 / 60);
        detector.Swipe(threshold, onlyAfterRelease);
    }
    // While the finger is down, another Press moves it instead of starting a new touch.
    void Press(Vector2 p) {
        script.Press(0, p);
        Frame();
    }
    void Release() {
        script.Release(0);
        Frame();
    }
};

} // namespace

TEST_F(InputManagerTest, ReportsOnceTheTravelPassesTheThresholdAndMovesTheReference) {
    Press({100, 100});
    Press({100, 130});
    EXPECT_TRUE(recorder.swipes.empty()) << "30 of 50";
    Press({100, 160});
    ASSERT_EQ(recorder.swipes.size(), 1u);
    EXPECT_EQ(recorder.swipes[0].Direction, SwipeDirection::Up);
    EXPECT_EQ(recorder.swipes[0].StartPosition, Vector2(100, 160)) << "the latest point comes first";
    EXPECT_EQ(recorder.swipes[0].EndPosition, Vector2(100, 100));
    // The reference is now at 160, so 190 is only 30 away and 211, at 51, is the first point here
    // to pass the threshold again. Measured from the landing point, 190 would already be 90.
    Press({100, 190});
    EXPECT_EQ(recorder.swipes.size(), 1u) << "measured from where the last report left the reference";
    Press({100, 211});
    ASSERT_EQ(recorder.swipes.size(), 2u);
    EXPECT_EQ(recorder.swipes[1].EndPosition, Vector2(100, 160));
}

// The travel has to be above 50: exactly 50 is nothing, 51 is a swipe. The longer axis decides the
// direction, and when both are equal, as in 60 by 60, the horizontal one wins.
TEST_F(InputManagerTest, DirectionCases) {
    const struct {
        Vector2 travel;
        bool reported;
        SwipeDirection direction;
    } table[] = {
        {{0, 50}, false, {}},
        {{-50, 0}, false, {}},
        {{60, 60}, true, SwipeDirection::Right},
        {{-60, -60}, true, SwipeDirection::Left},
        {{-80, 20}, true, SwipeDirection::Left},
        {{10, -60}, true, SwipeDirection::Down},
        {{10, 60}, true, SwipeDirection::Up},
        {{51, 0}, true, SwipeDirection::Right},
    };
    for (const auto& row : table) {
        recorder.swipes.clear();
        Press({500, 500});
        Press(Vector2(500, 500) + row.travel);
        // Adds no second report, because the reference has moved to the last point and the travel
        // since then is 0.
        Release();
        ASSERT_EQ(recorder.swipes.size(), row.reported ? 1u : 0u) << row.travel.x << ", " << row.travel.y;
        if (row.reported) {
            EXPECT_EQ(recorder.swipes[0].Direction, row.direction);
        }
        // A frame with no finger down separates the rows, so the next Press starts a new touch.
        Frame();
    }
}

TEST_F(InputManagerTest, AfterReleaseOnlyReportsOnceFromTheLandingPoint) {
    onlyAfterRelease = true;
    Press({100, 100});
    // Each move of 100 would be a swipe by itself in the other mode; here the five of them have to
    // add up to one.
    for (float x = 200; x <= 600; x += 100) Press({x, 100});
    EXPECT_TRUE(recorder.swipes.empty());
    Release();
    ASSERT_EQ(recorder.swipes.size(), 1u);
    EXPECT_EQ(recorder.swipes[0].Direction, SwipeDirection::Right);
    EXPECT_EQ(recorder.swipes[0].StartPosition, Vector2(600, 100));
    EXPECT_EQ(recorder.swipes[0].EndPosition, Vector2(100, 100));
}

TEST_F(InputManagerTest, ReleaseReportsAgainOnlyPastTheThresholdSinceTheLastReport) {
    Press({100, 100});
    Press({100, 40});
    ASSERT_EQ(recorder.swipes.size(), 1u);
    Press({100, 0});
    // The lift carries its own position. At y = 0 the finger was 40 from the last report at y =
    // 40, and lifting at -20 makes it 60, so the release itself passes the threshold.
    script.Release(0, {100, -20});
    Frame();
    ASSERT_EQ(recorder.swipes.size(), 2u) << "60 below the last report at the lift";
    EXPECT_EQ(recorder.swipes[1].Direction, SwipeDirection::Down);
    EXPECT_EQ(recorder.swipes[1].StartPosition, Vector2(100, -20));

    Frame();
    Press({300, 300});
    Press({300, 360});
    ASSERT_EQ(recorder.swipes.size(), 3u);
    Press({300, 380});
    Release();
    EXPECT_EQ(recorder.swipes.size(), 3u) << "20 since the last report is not a swipe";
}

TEST_F(InputManagerTest, StationaryAndCancelledTouchesChangeNothing) {
    Press({100, 100});
    Press({100, 140});
    // The same point again gives a frame in which the finger is down but has not moved. The travel
    // stays at 40 of 50.
    Press({100, 140});
    script.Cancel(0);
    Frame();
    EXPECT_TRUE(recorder.swipes.empty());
    EXPECT_EQ(InputManager::OnSwipe.Count(), 2u) << "the do-nothing subscriber and ours";
}
