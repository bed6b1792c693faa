// The game scene as it ships, on its first level: music and the burner's loop sound from the start, the settings
// menu opens from its button and its sound switch silences the listener, and a tap on start then the stick held
// forward up to the barrel ahead melt it, whose melt plays its sound and lands its load in the machine's store.
#include "ember/audio/AudioListener.h"
#include "ember/audio/AudioSource.h"
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/stage/ProductManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(root);
        ember::ContentLoader loader(root);
        loader.LoadScene("scenes/Game.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // The last active one of that name: templates come first, placed copies after them.
    ember::GameObject& Object(const std::string& name) {
        ember::GameObject* found = nullptr;
        world.ForEachObject([&](ember::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) found = &go;
        });
        if (!found) throw std::invalid_argument("no active object " + name);
        return *found;
    }
    void Tap(const std::string& name) {
        finger.Press(1, Object(name).GetComponent<ember::RectTransform>()->screenRect().center());
        Frame();
        finger.Release(1);
        Frame(20);
    }
    bool Playing(const std::string& name) { return Object(name).GetComponent<ember::AudioSource>()->isPlaying(); }

    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_F(GameSceneTest, SoundsMenuAndAFirstMeltOnLevelOne) {
    EXPECT_TRUE(Playing("Music"));
    EXPECT_TRUE(Playing("Fire Sound"));
    ember::AudioListener& ears = *Object("Main Camera").GetComponent<ember::AudioListener>();

    Tap("Menu Button");
    ASSERT_TRUE(Object("Menu Panel").activeSelf());
    // The button's label says which way the sound is.
    const auto says = [&] {
        std::string shown;
        world.ForEachObject([&](ember::GameObject& go) {
            if (go.activeInHierarchy() && (go.name() == "Sound On" || go.name() == "Sound Off")) shown += go.name();
        });
        return shown;
    };
    EXPECT_EQ(says(), "Sound On");
    Tap("Sound Button");
    EXPECT_FALSE(ears.enabled());
    EXPECT_EQ(says(), "Sound Off");
    Tap("Sound Button");
    EXPECT_TRUE(ears.enabled());
    EXPECT_EQ(says(), "Sound On");
    Tap("Close Button");
    world.ForEachObject([](ember::GameObject& go) {
        if (go.name() == "Menu Panel") {
            EXPECT_FALSE(go.activeSelf());
        }
    });

    Tap("Start Button");
    ASSERT_EQ(Orvane::Core::GameManager::Instance()->GameState(), Orvane::Core::GameState::Playing);
    const auto& store = Object("Machine").GetComponent<ProductManager>()->BulletDataList();
    const ember::Vector2 stick(ember::Screen::width() / 2.0f, ember::Screen::height() * 0.2f);
    finger.Press(2, stick);
    Frame();
    finger.Press(2, stick + ember::Vector2(0, 150));
    // Up to the barrel ahead, then stand and burn it.
    const ember::Transform& machine = Object("Machine").transform();
    bool driving = true;
    for (int frame = 0; frame < 60 * 8 && store.empty(); ++frame) {
        if (driving && machine.position().z > 5) {
            finger.Release(2);
            driving = false;
        }
        Frame();
    }
    ASSERT_EQ(store.size(), 1u);
    EXPECT_TRUE(Playing("Melt Source"));
}

} // namespace
