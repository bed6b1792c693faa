#include "ember/input/JoystickInput.h"

#include <gtest/gtest.h>

#include <stdexcept>

using ember::JoystickInput;
using ember::Touch;
using ember::TouchPhase;
using ember::Vector2;

namespace {

// Lower half of a 1080 x 1920 screen, radius 100.
struct JoystickInputTest : ::testing::Test {
    JoystickInput stick;
    void SetUp() override {
        stick.SetZone({0, 0, 1080, 960});
        stick.SetRadius(100);
    }
    void Frame(std::vector<Touch> touches) { stick.Process(touches); }
};

Touch At(int id, Vector2 p, TouchPhase phase) { return {id, p, {}, phase}; }

} // namespace

TEST_F(JoystickInputTest, BackgroundAppearsWhereAFingerLandsInTheZone) {
    Frame({At(0, {500, 1500}, TouchPhase::Began)});
    EXPECT_FALSE(stick.backgroundVisible()) << "outside the zone";
    Frame({At(0, {500, 1500}, TouchPhase::Stationary), At(1, {300, 400}, TouchPhase::Began)});
    EXPECT_TRUE(stick.backgroundVisible());
    EXPECT_EQ(stick.backgroundPosition(), Vector2(300, 400));
    EXPECT_EQ(stick.handleOffset(), Vector2(0, 0));
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    Frame({At(1, {300, 400}, TouchPhase::Stationary), At(2, {600, 300}, TouchPhase::Began)});
    EXPECT_EQ(stick.backgroundPosition(), Vector2(300, 400)) << "a second finger does not move a held stick";
}

TEST_F(JoystickInputTest, HandleFollowsWithinTheRadiusAndDirectionStaysWithinOne) {
    Frame({At(0, {300, 400}, TouchPhase::Began)});
    struct Case {
        Vector2 finger;
        Vector2 handle;
        Vector2 direction;
    };
    const Case cases[] = {
        {{350, 400}, {50, 0}, {0.5f, 0}},
        {{300, 300}, {0, -100}, {0, -1}},
        {{600, 800}, {60, 80}, {0.6f, 0.8f}},
        {{301, 400}, {1, 0}, {0.01f, 0}},
    };
    for (const Case& c : cases) {
        Frame({At(0, c.finger, TouchPhase::Moved)});
        EXPECT_EQ(stick.handleOffset(), c.handle);
        EXPECT_EQ(stick.Direction(), c.direction);
        EXPECT_LE(stick.Direction().magnitude(), 1.0f);
    }
}

TEST_F(JoystickInputTest, DeadZoneReadsAsNoDirection) {
    stick.SetDeadZone(0.2f);
    Frame({At(0, {300, 400}, TouchPhase::Began)});
    Frame({At(0, {315, 400}, TouchPhase::Moved)});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    EXPECT_EQ(stick.handleOffset(), Vector2(15, 0)) << "the handle still follows";
    Frame({At(0, {330, 400}, TouchPhase::Moved)});
    EXPECT_EQ(stick.Direction(), Vector2(0.3f, 0));
    EXPECT_THROW(stick.SetDeadZone(1.0f), std::invalid_argument);
    EXPECT_THROW(stick.SetRadius(0.0f), std::invalid_argument);
}

TEST_F(JoystickInputTest, LiftLossAndResetAllHideAndCentre) {
    const std::vector<std::vector<Touch>> endings = {
        {At(0, {350, 450}, TouchPhase::Ended)},
        {At(0, {350, 450}, TouchPhase::Canceled)},
        {},
    };
    for (const auto& ending : endings) {
        Frame({At(0, {300, 400}, TouchPhase::Began)});
        Frame({At(0, {350, 400}, TouchPhase::Moved)});
        ASSERT_EQ(stick.Direction(), Vector2(0.5f, 0));
        Frame(ending);
        EXPECT_FALSE(stick.held());
        EXPECT_FALSE(stick.backgroundVisible());
        EXPECT_EQ(stick.handleOffset(), Vector2(0, 0));
        EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    }
    Frame({At(0, {300, 400}, TouchPhase::Began)});
    Frame({At(0, {350, 400}, TouchPhase::Moved)});
    stick.Reset();
    EXPECT_EQ(stick.Direction(), Vector2(0, 0));
    EXPECT_FALSE(stick.backgroundVisible());
    Frame({At(0, {380, 400}, TouchPhase::Moved)});
    EXPECT_EQ(stick.Direction(), Vector2(0, 0)) << "after a reset the finger must land again";
}
