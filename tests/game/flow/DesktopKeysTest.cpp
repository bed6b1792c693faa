// The desktop shortcuts, pressed through input as a player presses them: Escape stops and restarts the game
// clock around the settings menu, Ctrl+Q quits, R plays the level that just ended again.
#include "game/flow/DesktopKeys.h"
#include "ember/anim/Animation.h"
#include "ember/audio/AudioListener.h"
#include "ember/camera/Camera.h"
#include "ember/core/Application.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Text.h"
#include "game/flow/FlowObjects.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/Settings.h"
#include "game/flow/SettingsMenu.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ember::KeyCode;
using Orvane::Core::DesktopKeys;
using Orvane::Core::GameManager;
using Orvane::Core::LevelManager;
using Orvane::Core::SaveLoadManager;

// The catalogue built here has three levels and no tutorials, and the scene has no settings menu
// until a test calls AddMenu. SetUp has already run one frame when a test body starts, so the
// first level is built before the body can store a saved level.
class DesktopKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BeginConstruction();
        ember::GameObject& camera = ember::GameObject::Create("Main Camera");
        camera.SetTag(ember::Camera::kMainCameraTag);
        camera.AddComponent<ember::Camera>();
        camera.AddComponent<ember::AudioListener>();
        label_ = FlowObjects::Add(3, 0).label;
        keys_ = &ember::GameObject::Create("keys").AddComponent<DesktopKeys>();
        world.EndConstruction();
        // The scripted source goes in before the first stepped frame, so the frames of a test read
        // their keys from it.
        input_ = &ember::Input::UseSource<ember::ScriptedInput>();
        Step();
    }

    // A menu whose clips run on the unscaled clock, as a menu shown during a pause must be authored.
    Settings& AddMenu() {
        const SettingsMenu menu = SettingsMenu::Add(world, true);
        animation_ = menu.animation;
        Step();
        return *menu.settings;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // Down for a frame, then up.
    void Press(KeyCode key, bool withControl = false) {
        // Control is set before the frame runs, so the frame that sees the key go down sees
        // Control held with it. The second frame runs with both keys up; without it, a second
        // Press of the same key would be one long hold and not a new press.
        input_->SetKey(KeyCode::LeftControl, withControl);
        input_->SetKey(key, true);
        Step();
        input_->SetKey(key, false);
        input_->SetKey(KeyCode::LeftControl, false);
        Step();
    }
    // Game seconds that pass over half a second of frames.
    float GameTimeOverHalfASecond() {
        // Time::time() follows the time scale: 30 frames of 1/60 s add 0.5 at scale 1 and nothing
        // at scale 0.
        const float before = ember::Time::time();
        Step(30);
        return ember::Time::time() - before;
    }
    std::string Active() const { return LevelManager::Instance()->GetActiveLevel()->name(); }

    testing_support::TestWorld world;
    ember::Ref<ember::Text> label_;
    DesktopKeys* keys_ = nullptr;
    ember::ScriptedInput* input_ = nullptr;
    // Set by AddMenu, so it stays null in a test that adds no menu.
    ember::Animation* animation_ = nullptr;
};

TEST_F(DesktopKeysTest, EscapeStopsTheClockBehindTheOpenMenuAndASecondEscapeResumes) {
    Settings& settings = AddMenu();
    Press(KeyCode::Escape);
    EXPECT_TRUE(keys_->Paused());
    EXPECT_TRUE(settings.SettingsOption());
    EXPECT_FLOAT_EQ(GameTimeOverHalfASecond(), 0.0f);
    // Two frames of Press and 30 more have run, a little over half a second, while game time stood
    // still. A clip on the scaled clock would still be playing.
    EXPECT_FALSE(animation_->isPlaying()) << "the menu opened on the unscaled clock";

    Press(KeyCode::Escape);
    EXPECT_FALSE(keys_->Paused());
    EXPECT_FALSE(settings.SettingsOption());
    EXPECT_NEAR(GameTimeOverHalfASecond(), 0.5f, 1e-3f);
}

TEST_F(DesktopKeysTest, ClosingTheMenuWithItsButtonEndsThePauseAndAScaleSetByTheGameComesBack) {
    // A scale other than 1 shows that the end of the pause restores the earlier value and doesn't
    // simply set 1.
    ember::Time::SetTimeScale(0.5f);
    Settings& settings = AddMenu();
    Press(KeyCode::Escape);
    Step(40);
    // The menu is toggled directly, with no key press, so the pause has to end within the 40
    // frames that follow.
    settings.ToggleMenu();
    Step(40);
    EXPECT_FALSE(keys_->Paused());
    EXPECT_FLOAT_EQ(ember::Time::timeScale(), 0.5f);
    // The scale belongs to ember::Time and not to the fixture. The EXPECTs above don't stop the
    // test, so this line runs even when one of them fails.
    ember::Time::SetTimeScale(1);
}

TEST_F(DesktopKeysTest, WithoutAMenuEscapeStillPauses) {
    Press(KeyCode::Escape);
    EXPECT_FLOAT_EQ(GameTimeOverHalfASecond(), 0.0f);
    Press(KeyCode::Escape);
    EXPECT_GT(GameTimeOverHalfASecond(), 0.0f);
}

TEST_F(DesktopKeysTest, ControlQQuitsAndQAloneDoesNot) {
    // Q alone comes first, because once a quit has been requested the flag can't show that a plain
    // Q leaves it unset.
    Press(KeyCode::Q);
    EXPECT_FALSE(ember::Application::quitRequested());
    Press(KeyCode::Q, true);
    EXPECT_TRUE(ember::Application::quitRequested());
}

TEST_F(DesktopKeysTest, RPlaysTheEndedLevelAgainWonOrLostAndNothingWhilePlaying) {
    // Stored after SetUp built its level, so it takes effect at the first restart: level 2 of 3 is
    // index 1, "L1".
    ember::Prefs::SetInt("Level", 2);
    auto game = GameManager::Instance();
    game->StartLevel();
    Press(KeyCode::R);
    EXPECT_EQ(game->GameState(), Orvane::Core::GameState::Playing) << "no restart while the level runs";

    game->LoseLevel();
    Press(KeyCode::R);
    Step();
    EXPECT_EQ(Active(), "L1(Clone)");
    EXPECT_EQ(game->GameState(), Orvane::Core::GameState::Idle);

    game->StartLevel();
    game->WinLevel();
    // With 3 stored, a rebuild from saved progress would give "L2" and "Level 3". R must give "L1"
    // and "Level 2" instead, so the checks below mean something only if this holds.
    ASSERT_EQ(ember::Prefs::GetInt("Level"), 3);
    Press(KeyCode::R);
    Step();
    EXPECT_EQ(Active(), "L1(Clone)") << "the level won, not the next one";
    EXPECT_EQ(label_->text(), "Level 2");
    EXPECT_EQ(ember::Prefs::GetInt("Level"), 3) << "saved progress stays";
    Press(KeyCode::R);
    EXPECT_EQ(game->GameState(), Orvane::Core::GameState::Idle) << "one restart per ended level";
}

} // namespace
