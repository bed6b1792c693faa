// The game scene as it ships, on its first level: music and the burner's loop sound from the start, the settings
// menu opens from its button and its sound switch silences the listener, and a tap on start then the stick held
// forward up to the barrel ahead melt it, whose melt plays its sound and lands its load in the machine's store.
#include "ember/audio/AudioListener.h"
#include "ember/audio/AudioSource.h"
#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/stage/ProductManager.h"

#include "support/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class GameSceneTest : public testing_support::GameSceneFixture {
protected:
    // The menu's animations have their time.
    void Tap(const std::string& name) {
        GameSceneFixture::Tap(name);
        Frame(19);
    }
    bool Playing(const std::string& name) { return Object(name).GetComponent<ember::AudioSource>()->isPlaying(); }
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
