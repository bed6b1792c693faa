// The game scene as it ships, loaded against the game's own content into the current world, on whatever saves the
// test filled first; returns what the loader found wrong. And a fixture that plays it in a TestWorld (the generator
// at seed 1, the default screen, fresh saves in memory filled by Save first), in 1/60 s frames, with a scripted
// finger.
#pragma once

#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/RectTransform.h"
#include "support/ObjectNamed.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> LoadGameScene() {
    const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
    ember::ContentLoader::LoadProjectSettings(root);
    ember::ContentLoader loader(root);
    loader.LoadScene("scenes/Game.json");
    return loader.errors();
}

class GameSceneFixture : public ::testing::Test {
protected:
    // What the saves hold before the scene loads.
    virtual void Save() {}
    void SetUp() override {
        Save();
        ASSERT_EQ(LoadGameScene(), std::vector<std::string>{});
        Frame();
    }

    void Frame(int n = 1) { world.Frames(n); }
    ember::GameObject& Object(const std::string& name) { return ShownObjectNamed(world, name); }
    ember::Vector2 Centre(const std::string& name) {
        return Object(name).GetComponent<ember::RectTransform>()->screenRect().center();
    }
    // Lands in one frame and lifts in the next, where a button takes it.
    void Tap(const std::string& name) {
        finger.Press(1, Centre(name));
        Frame();
        finger.Release(1);
        Frame();
    }

    TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

} // namespace testing_support
