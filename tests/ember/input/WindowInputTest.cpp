/*
 * Feeds window events for pointers, buttons and keys into `Input` and checks how they are spread
 * over frames. Events gather between steps, and each step turns them into one frame's state.
 * Motions merge, but a press and its lift never share a frame: the lift is put off to the next
 * one, so that game code polling once per frame cannot miss a quick tap.
 */
#include "ember/input/WindowInput.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using ember::Input;
using ember::TouchPhase;
using ember::Vector2;
using ember::WindowInput;

namespace {

constexpr double kFrame = 1.0 / 60;
// The pointer id that marks events as the mouse's; the touch it makes still reports finger 0.
constexpr int kMouse = WindowInput::kMousePointer;

} // namespace

TEST(WindowInput, MouseLeftButtonActsAsFingerZero) {
    testing_support::TestWorld world;
    // The last argument tells whether the pointer is down, so this is a hover: it moves the mouse
    // but makes no touch.
    Input::FeedPointer(kMouse, 50, 60, false);
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0) << "hovering is no touch";
    EXPECT_EQ(Input::mousePosition(), ember::Vector3(50, 60, 0));

    Input::FeedPointer(kMouse, 50, 60, true);
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Travel runs from the last frame's point, not from the last event: (58, 70) - (50, 60) = (8,
    // 10).
    Input::FeedPointer(kMouse, 55, 62, true);
    Input::FeedPointer(kMouse, 58, 70, true);
    world.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 10)) << "motions within a frame add up";

    Input::FeedPointer(kMouse, 58, 70, false);
    world.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(WindowInput, QuickClickWithinOneFrameStillShowsBeganThenEnded) {
    testing_support::TestWorld world;
    Input::FeedPointer(kMouse, 10, 10, true);
    Input::FeedPointer(kMouse, 10, 10, false);
    Input::FeedPointer(kMouse, 12, 14, false);
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), ember::Vector3(10, 10, 0)) << "later motion waits behind the lift";
    // The second frame takes the lift and the motion queued after it together, hence Ended along
    // with the mouse at (12, 14).
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), ember::Vector3(12, 14, 0));
    world.Step(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(WindowInput, FingersAndCancelFromATouchScreen) {
    testing_support::TestWorld world;
    Input::FeedPointer(3, 100, 100, true);
    Input::FeedPointer(4, 200, 200, true);
    world.Step(kFrame);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "fingers are not the mouse";
    // The cancelled finger keeps index 0 for this frame, so the other one is still read at index
    // 1.
    Input::FeedCancel(3);
    Input::FeedMouseButton(2, true);
    world.Step(kFrame);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButtonDown(2));
    EXPECT_THROW(Input::FeedMouseButton(0, true), std::out_of_range) << "the left button comes with the pointer";
}

TEST(WindowInput, AKeyTappedWithinOneFrameStillShowsItsPressAndKeysHeldTogetherShowTogether) {
    testing_support::TestWorld world;
    // Only the lift of Escape is put off. LeftControl, fed after that lift, still shows in the
    // first frame, whereas pointer motion behind a lift waits.
    Input::FeedKey(ember::KeyCode::Escape, true);
    Input::FeedKey(ember::KeyCode::Escape, false);
    Input::FeedKey(ember::KeyCode::LeftControl, true);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(ember::KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(ember::KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKey(ember::KeyCode::R));
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(ember::KeyCode::Escape)) << "the lift shows in the next frame";
    EXPECT_TRUE(Input::GetKey(ember::KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(ember::KeyCode::LeftControl)) << "a held key is pressed once";
}
