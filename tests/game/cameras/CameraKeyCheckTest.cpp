// Loading a scene checks the camera keys it switches to against the cameras it holds, in the scene itself and in
// the prefabs it loads, so a wrong key is a located load error rather than a log line during play.
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "support/PlayableLevel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A manager, a camera registered in a prefab, a button that switches to `key`; `cameras` is the manager's list.
std::string Scene(const std::string& cameras, const std::string& key) {
    // The arguments are pasted in as raw JSON: an empty `cameras` gives an empty list, and `key`
    // lands inside the quotes of the button's argument. The ids after # tie the button to the
    // manager and the list entry to its camera.
    return R"({"objects": [
        {"id": "manager", "name": "Cameras", "components": [{"type": "CameraManager", "cameras": [)" +
           cameras +
           R"(]}]},
        {"id": "game", "name": "Game Cam", "components": [{"type": "VirtualCamera"}]},
        {"prefab": "prefabs/BossCam"},
        {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Button", "onClick": [
            {"target": "#manager", "component": "CameraManager", "method": "SwitchCamera", "argument": ")" +
           key + R"("}]}]}]})";
}

TEST(CameraKeyCheck, EveryKeyASceneSwitchesToMustBeHeldByACamera) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // prefabs.
    const fs::path root = fs::temp_directory_path() / ("meltfire-camkeys-" + std::to_string(::getpid()));
    fs::create_directories(root / "prefabs");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a loader reads the file.
    std::ofstream(root / "prefabs" / "BossCam.json") << R"({"root": {"components": [{"type": "VirtualCamera"},
        {"type": "RegisterCamera", "cameraKey": "Boss_Fight"}]}})";
    const std::string listed = R"({"key": "Game_Cam", "value": "#game"})";
    struct Case {
        std::string cameras, key;
        std::vector<std::string> errors;
    };
    // "Boss" must fail although "Boss_Fight" begins with it, so keys are compared whole. In the
    // last case the "Game Cam" object still exists, but a camera that is neither listed nor
    // registered holds no key.
    const Case cases[] = {
        {listed, "Boss_Fight", {}},
        {listed, "Game_Cam", {}},
        {listed,
         "Boss",
         {"scenes/Main.json: Button:Button: onClick[0]: no camera has the key \"Boss\" (the cameras list and the "
          "RegisterCamera keys hold \"Boss_Fight\", \"Game_Cam\")"}},
        {"",
         "Game_Cam",
         {"scenes/Main.json: Button:Button: onClick[0]: no camera has the key \"Game_Cam\" (the "
          "cameras list and the RegisterCamera keys hold \"Boss_Fight\")"}},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        ember::ContentLoader loader(root);
        // The scene comes from the string; the path given here appears as the location at the
        // front of the errors, and the prefab is found under the loader's root.
        loader.LoadSceneText("scenes/Main.json", Scene(c.cameras, c.key));
        // Comparing the whole list also rules out extra errors, and an empty one means that the
        // scene loads without complaint.
        EXPECT_EQ(loader.errors(), c.errors) << c.key;
    }
    fs::remove_all(root);
}

TEST(CameraKeyCheck, ASceneWithLevelsNeedsTheCameraShownAfterEachNewLevel) {
    testing_support::TestWorld world;
    ember::ContentLoader loader(fs::temp_directory_path());
    loader.LoadSceneText("scenes/Main.json", R"({"objects": [
        {"name": "Cameras", "components": [{"type": "CameraManager"}]}, )" +
                                                 testing_support::PlayableLevel("level", "Level") + R"(,
        {"name": "Levels", "components": [{"type": "LevelManager", "allLevels": ["#level"]}]}]})");
    // No button names a key here. Having a LevelManager with a level is enough to require
    // "Game_Cam", and the error is placed at the manager's camera list, where the key would be
    // added.
    EXPECT_EQ(loader.errors(), std::vector<std::string>{"scenes/Main.json: Cameras:CameraManager: cameras: no camera "
                                                        "has the key \"Game_Cam\", which is shown after every new "
                                                        "level (the cameras list and the RegisterCamera keys hold "
                                                        "none)"});
}

} // namespace
