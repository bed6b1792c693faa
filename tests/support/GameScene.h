// The game scene as it ships, loaded against the game's own content with the shared random generator at seed 1
// and the default screen, on whatever saves the test opened (and filled) first; returns what the loader found
// wrong. And a fixture that plays it from fresh saves in memory (filled by Save first), in 1/60 s frames,
// with a scripted finger.
#pragma once

#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/RectTransform.h"
#include "support/ObjectNamed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> LoadGameScene() {
    ember::Random::InitState(1);
    ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
    const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
    ember::ContentLoader::LoadProjectSettings(root);
    ember::ContentLoader loader(root);
    ember::Debug::SetEchoToStderr(false);
    loader.LoadScene("scenes/Game.json");
    ember::Debug::SetEchoToStderr(true);
    return loader.errors();
}

class GameSceneFixture : public ::testing::Test {
protected:
    // What the saves hold before the scene loads.
    virtual void Save() {}
    void SetUp() override {
        ember::Prefs::OpenInMemory();
        Save();
        ASSERT_EQ(LoadGameScene(), std::vector<std::string>{});
        Frame();
    }
    void TearDown() override { ember::Prefs::Close(); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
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

    ember::World world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

} // namespace testing_support
