/*
 * Drives a JoystickInput frame by frame with hand-built touch lists and checks which finger holds
 * the stick and which Change each frame reports. The stick lives in the fixture, so within a test
 * each frame builds on the state the earlier ones left, and their order matters. GoogleTest builds
 * a new fixture per test, so no claim carries over.
 */
#include "ember/input/JoystickInput.h"

#include <gtest/gtest.h>

using ember::JoystickInput;
using ember::Touch;
using ember::TouchPhase;
using ember::Vector2;
using Change = JoystickInput::Change;

namespace {

// The stick's zone is the lower half of a 1080 x 1920 screen.
struct JoystickInputTest : ::testing::Test {
    JoystickInput stick;
    const ember::Rect zone{0, 0, 1080, 960};
    Change Frame(std::vector<Touch> touches) { return stick.Process(touches, zone); }
};

Touch At(int id, Vector2 p, TouchPhase phase) { return {id, p, {}, phase}; }

} // namespace

TEST_F(JoystickInputTest, OnlyAFingerLandingInTheZoneClaimsTheStick) {
    EXPECT_EQ(Frame({At(0, {500, 1500}, TouchPhase::Began)}), Change::None) << "outside the zone";
    EXPECT_EQ(Frame({At(0, {500, 700}, TouchPhase::Moved)}), Change::None) << "dragged in, never landed in";
    // Finger 0 already rests inside the zone, yet finger 1 wins: a claim needs the Began phase,
    // not just a position inside.
    EXPECT_EQ(Frame({At(0, {500, 700}, TouchPhase::Stationary), At(1, {300, 400}, TouchPhase::Began)}), Change::Landed);
    EXPECT_EQ(stick.fingerId(), 1);
    EXPECT_EQ(stick.fingerPosition(), Vector2(300, 400));
    EXPECT_EQ(Frame({At(1, {350, 420}, TouchPhase::Moved), At(2, {600, 300}, TouchPhase::Began)}), Change::Held);
    EXPECT_EQ(stick.fingerPosition(), Vector2(350, 420)) << "a second finger does not take a held stick";
    EXPECT_EQ(Frame({At(1, {900, 1800}, TouchPhase::Moved)}), Change::Held) << "the finger may leave the zone";
}

TEST_F(JoystickInputTest, LiftCancelLossAndReleaseLetTheStickGo) {
    const std::vector<std::vector<Touch>> endings = {
        {At(0, {350, 450}, TouchPhase::Ended)},
        {At(0, {350, 450}, TouchPhase::Canceled)},
        {},
    };
    for (const auto& ending : endings) {
        ASSERT_EQ(Frame({At(0, {300, 400}, TouchPhase::Began)}), Change::Landed);
        EXPECT_EQ(Frame(ending), Change::Lifted);
        EXPECT_FALSE(stick.held());
        // The lift is reported once. This idle frame also shows the stick is free again before the
        // next ending's Began.
        EXPECT_EQ(Frame({}), Change::None);
    }
    ASSERT_EQ(Frame({At(0, {300, 400}, TouchPhase::Began)}), Change::Landed);
    stick.Release();
    EXPECT_EQ(Frame({At(0, {380, 400}, TouchPhase::Moved)}), Change::None)
        << "after a reset the finger must land again";
}
