// Pinned axes: only the pinned coordinates take the fixed values, right after the body stage, so the shown
// camera keeps its height while following; a disabled pin leaves the camera alone.
#include "support/Fields.h"

#include "ember/camera/Camera.h"
#include "ember/camera/CameraBrain.h"
#include "ember/camera/VirtualCamera.h"
#include "ember/core/World.h"
#include "game/cameras/LockCameraFollow.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using ember::Vector3;

class LockCameraFollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainObject.AddComponent<ember::Camera>();
        mainObject.AddComponent<ember::CameraBrain>();
        vcam.SetFollow(&player.transform());
        // With this offset an unpinned camera stands 8 above and 12 behind the player, so the
        // pinned height of 4 differs from what following alone would give.
        vcam.SetFollowOffset({0, 8, -12});
        testing_support::SetField(pin, "lockY", true);
        testing_support::SetField(pin, "m_YPosition", 4.0f);
    }
    Vector3 Shown() {
        // The pin works inside the camera's update, so a frame is played before the main camera's
        // position is read.
        world.Step(1.0 / 60);
        return mainObject.transform().position();
    }

    // The world must stay the first member: the references below are initialised in order of
    // declaration, and each is made from it.
    testing_support::TestWorld world;
    ember::GameObject& mainObject = world.CreateGameObject("Main Camera");
    ember::GameObject& player = world.CreateGameObject("Player");
    ember::VirtualCamera& vcam = world.CreateGameObject("Game Cam").AddComponent<ember::VirtualCamera>();
    LockCameraFollow& pin = vcam.gameObject().AddComponent<LockCameraFollow>();
};

TEST_F(LockCameraFollowTest, OnlyThePinnedAxisIsFixedWhileTheOthersFollow) {
    // The heights 0, 5 and -1 would give 8, 13 and 7 without the pin. The other axes still follow:
    // the second point gives (3, 4, -5).
    const Vector3 path[] = {{0, 0, 0}, {3, 5, 7}, {-2, -1, 40}};
    for (const Vector3& p : path) {
        player.transform().SetPosition(p);
        const Vector3 shown = Shown();
        EXPECT_EQ(shown, Vector3(p.x, 4, p.z - 12));
    }
}

TEST_F(LockCameraFollowTest, EveryAxisCanBePinnedAndADisabledPinDoesNothing) {
    testing_support::SetField(pin, "lockX", true);
    testing_support::SetField(pin, "lockZ", true);
    player.transform().SetPosition({3, 5, 7});
    // No position was set for X and Z, so the tens are the values the component itself starts
    // with.
    EXPECT_EQ(Shown(), Vector3(10, 4, 10));

    pin.SetEnabled(false);
    // The full offset is back in the next frame: (3, 5, 7) plus (0, 8, -12).
    EXPECT_EQ(Shown(), Vector3(3, 13, -5));
}

TEST_F(LockCameraFollowTest, TheAimWorksFromThePinnedPlace) {
    ember::GameObject& target = world.CreateGameObject("Target");
    target.transform().SetPosition({0, 4, 20});
    vcam.SetLookAt(&target.transform());
    player.transform().SetPosition({0, 50, 0});
    Shown();
    // Pinned, the camera stands at (0, 4, -12), level with the target, and looks straight ahead.
    // Aimed from the unpinned height of 58 it would look steeply down, with a dot product of about
    // 0.5.
    EXPECT_NEAR(Vector3::Dot(mainObject.transform().forward(), Vector3::forward()), 1.0f, 1e-5f);
}

} // namespace
