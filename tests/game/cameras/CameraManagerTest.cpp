// The camera registry: switching leaves exactly one registered camera at priority 1, a missing key logs the
// fixed message and changes nothing, registering cameras come and go with their objects, keys are held once,
// and a new level brings the view back to "Game_Cam" through the brain.
#include "support/Fields.h"

#include "ember/camera/Camera.h"
#include "ember/camera/CameraBrain.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/RegisterCamera.h"
#include "game/framework/events/EventManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ember::VirtualCamera;
using Orvane::Core::CameraManager;

class CameraManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginConstruction();
        GameObject& managerObject = world.CreateGameObject("Camera Manager");
        manager = &managerObject.AddComponent<CameraManager>();
        // Both cameras start at 10, a value that no switch assigns, so a 0 or 1 seen later was
        // written by SwitchCamera. The list is set before construction ends, so the manager starts
        // with it in place.
        testing_support::SetField(
            *manager, "cameras",
            std::vector<CameraManager::SerializableDictionary>{{CameraManager::kGameCam, &Virtual("Game", 10)},
                                                               {CameraManager::kBossFight, &Virtual("Boss", 10)}});
        world.EndConstruction();
    }

    using GameObject = ember::GameObject;
    // A camera made here is not in the registry. It gets there through the manager's list or
    // through a RegisterCamera on its object.
    VirtualCamera& Virtual(const char* name, int priority) {
        VirtualCamera& vcam = world.CreateGameObject(name).AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        return vcam;
    }
    VirtualCamera& Registering(const char* name, const std::string& key) {
        world.BeginConstruction();
        VirtualCamera& vcam = Virtual(name, 10);
        auto& registration = vcam.gameObject().AddComponent<RegisterCamera>();
        // The key is set after the component is added but before construction ends. Registration
        // has to wait for that end, or it would happen without this key.
        testing_support::SetField(registration, "cameraKey", key);
        world.EndConstruction();
        return vcam;
    }
    VirtualCamera& Named(const char* name) {
        // Passing true includes inactive objects, which lets a test read the priority of a camera
        // it has switched off.
        for (VirtualCamera* vcam : world.FindObjectsOfType<VirtualCamera>(true))
            if (vcam->gameObject().name() == name) return *vcam;
        // An unknown name throws, so a misspelt one fails the test instead of reading some other
        // camera.
        throw std::invalid_argument(name);
    }
    std::vector<int> Priorities(std::initializer_list<const char*> names) {
        std::vector<int> found;
        for (const char* name : names) found.push_back(Named(name).priority());
        return found;
    }

    testing_support::TestWorld world;
    CameraManager* manager = nullptr;
};

TEST_F(CameraManagerTest, ASwitchLeavesExactlyTheChosenCameraAtOne) {
    // This camera is never registered. Its 7 has to survive the switches, although it is higher
    // than the 1 given to the chosen camera.
    VirtualCamera& outsider = Virtual("Outsider", 7);
    manager->SwitchCamera(CameraManager::kBossFight);
    EXPECT_EQ(Priorities({"Game", "Boss"}), (std::vector<int>{0, 1}));
    // Choosing the current camera again must leave it at 1 and not lower it together with the
    // others.
    manager->SwitchCamera(CameraManager::kBossFight);
    EXPECT_EQ(Priorities({"Game", "Boss"}), (std::vector<int>{0, 1}));
    manager->SwitchCamera(CameraManager::kGameCam);
    EXPECT_EQ(Priorities({"Game", "Boss"}), (std::vector<int>{1, 0}));
    EXPECT_EQ(outsider.priority(), 7);
    EXPECT_TRUE(world.log.OfType(ember::LogType::Error).empty());
}

TEST_F(CameraManagerTest, AMissingKeyLogsTheMessageAndChangesNothing) {
    // Switching first puts the priorities at 1 and 0, so a failed switch that lowered the cameras
    // before looking up the key would be noticed.
    manager->SwitchCamera(CameraManager::kGameCam);
    manager->SwitchCamera("Intro_Cam");
    const auto errors = world.log.OfType(ember::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Virtual Camera Intro_Cam doesn't exist."), std::string::npos);
    EXPECT_EQ(Priorities({"Game", "Boss"}), (std::vector<int>{1, 0}));
}

TEST_F(CameraManagerTest, ARegisteringCameraIsSwitchableOnlyWhileItsObjectIsActive) {
    VirtualCamera& side = Registering("Side", "Side_Cam");
    manager->SwitchCamera("Side_Cam");
    EXPECT_EQ(Priorities({"Game", "Boss", "Side"}), (std::vector<int>{0, 0, 1}));

    // Deactivating the object takes its key out of the registry but leaves its priority alone, so
    // the camera still stands at 1 below.
    side.gameObject().SetActive(false);
    EXPECT_FALSE(manager->IsRegistered("Side_Cam"));
    manager->SwitchCamera("Side_Cam");
    ASSERT_EQ(world.log.OfType(ember::LogType::Error).size(), 1u);
    EXPECT_NE(world.log.OfType(ember::LogType::Error)[0].message.find("Virtual Camera Side_Cam doesn't exist."),
              std::string::npos);
    EXPECT_EQ(Priorities({"Game", "Boss", "Side"}), (std::vector<int>{0, 0, 1}));
    // Out of the registry, it keeps what it had when a registered camera is chosen.
    manager->SwitchCamera(CameraManager::kGameCam);
    // Two cameras now stand at 1, because a switch writes to registered cameras and Side is no
    // longer one of them.
    EXPECT_EQ(Priorities({"Game", "Boss", "Side"}), (std::vector<int>{1, 0, 1}));

    // Activating the object again has to put the camera back under the same key, after which the
    // next switch lowers Game to 0 again.
    side.gameObject().SetActive(true);
    manager->SwitchCamera("Side_Cam");
    EXPECT_EQ(Priorities({"Game", "Boss", "Side"}), (std::vector<int>{0, 0, 1}));
}

TEST_F(CameraManagerTest, ASecondRegistrationUnderAHeldKeyIsRefused) {
    Registering("Impostor", CameraManager::kGameCam);
    ASSERT_EQ(world.log.OfType(ember::LogType::Error).size(), 1u);
    manager->SwitchCamera(CameraManager::kGameCam);
    EXPECT_EQ(Named("Game").priority(), 1);
    // Still 10, neither 0 nor 1: the refused camera was not touched by the switch, so it is not in
    // the registry under any key.
    EXPECT_EQ(Named("Impostor").priority(), 10);
}

TEST_F(CameraManagerTest, ADestroyedCameraIsDroppedAndTheSwitchGoesOn) {
    // Boss came in through the manager's list and has no RegisterCamera to take it out, so its
    // entry outlives the camera. The next switch meets that entry and has to get past it to reach
    // Side.
    ember::DestroyImmediate(Named("Boss").gameObject());
    Registering("Side", "Side_Cam");
    manager->SwitchCamera("Side_Cam");
    EXPECT_EQ(Priorities({"Game", "Side"}), (std::vector<int>{0, 1}));
    EXPECT_TRUE(world.log.OfType(ember::LogType::Error).empty());
    EXPECT_FALSE(manager->IsRegistered(CameraManager::kBossFight));

    // Once dropped, the key behaves like one that was never held: one error in the log and the
    // priorities left as they were.
    manager->SwitchCamera(CameraManager::kBossFight);
    const auto errors = world.log.OfType(ember::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Virtual Camera Boss_Fight doesn't exist."), std::string::npos);
    EXPECT_EQ(Priorities({"Game", "Side"}), (std::vector<int>{0, 1}));
}

TEST_F(CameraManagerTest, ATeardownThatTakesTheManagerFirstLogsNothing) {
    Registering("Side", "Side_Cam");
    // Side's RegisterCamera goes away when its manager may already be gone. It has to accept that
    // silently, and the check covers log entries of any type.
    world.ClearScene();
    EXPECT_TRUE(world.log.entries.empty());
}

TEST_F(CameraManagerTest, ANewLevelBringsTheBrainBackToTheGameCamera) {
    ember::GameObject& mainObject = world.CreateGameObject("Main Camera");
    mainObject.AddComponent<ember::Camera>();
    auto& brain = mainObject.AddComponent<ember::CameraBrain>();
    manager->SwitchCamera(CameraManager::kBossFight);
    // The switch only sets priorities. The brain picks its active camera when the world steps, so
    // a frame has to pass before the check.
    world.Step(1.0 / 60);
    EXPECT_EQ(brain.activeVirtualCamera(), &Named("Boss"));

    // The test does not call SwitchCamera here. The event alone has to make the manager choose its
    // game camera again.
    Orvane::Core::EventManager::CreateNextLevel();
    world.Step(1.0 / 60);
    EXPECT_EQ(brain.activeVirtualCamera(), &Named("Game"));
}

} // namespace
