// The settings menu: the open and close clips in turn, every button ignored while a clip plays, the sound
// toggle driving the main camera's listener, the vibration toggle silencing haptics, and a scene without a
// main camera.
#include "support/Fields.h"

#include "ember/anim/Animation.h"
#include "ember/anim/AnimationClip.h"
#include "ember/audio/AudioListener.h"
#include "ember/camera/Camera.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/World.h"
#include "ember/services/Haptics.h"
#include "game/flow/Settings.h"
#include "game/flow/SettingsMenu.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::SetField;

// Presses the buttons of a settings menu in a scene whose tagged main camera carries the audio
// listener, and compares the reported options with the listener, the haptics and the clip being
// played. `MakeMenu` adds the menu and runs its first frame, in which it needs the camera and sets
// its options. Each press counts only while no clip plays, so `FinishClip` has to come between two
// presses of the menu button.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mainCamera.SetTag(ember::Camera::kMainCameraTag);
        mainCamera.AddComponent<ember::Camera>();
        listener = &mainCamera.AddComponent<ember::AudioListener>();
    }

    // Runs one frame before returning, so whatever the first frame should find, such as a missing
    // camera or a disabled listener, has to be arranged before the call. It also stores
    // `animation`, which `FinishClip` needs.
    Settings& MakeMenu() {
        const SettingsMenu menu = SettingsMenu::Add(world, false);
        animation = menu.animation;
        Step();
        return *menu.settings;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // A clip lasts 0.5 seconds and 40 frames of 1/60 make about 0.67, which leaves a margin over
    // the 30 frames that would just reach its end.
    void FinishClip() {
        Step(40);
        ASSERT_FALSE(animation->isPlaying());
    }

    testing_support::TestWorld world;
    ember::GameObject& mainCamera = world.CreateGameObject("Main Camera");
    ember::AudioListener* listener = nullptr;
    ember::Animation* animation = nullptr;
};

TEST_F(SettingsTest, TheFirstFrameReportsBothOptionsOnWithoutTouchingTheListenerOrHaptics) {
    // Both are switched off before the menu exists. The options then report on while the listener
    // and haptics stay off, which shows that the first frame writes to neither.
    listener->SetEnabled(false);
    ember::Haptics::SetHapticsActive(false);
    Settings& settings = MakeMenu();
    EXPECT_FALSE(settings.SettingsOption());
    EXPECT_TRUE(settings.SoundOption());
    EXPECT_TRUE(settings.HapticsOption());
    EXPECT_FALSE(listener->enabled());
    EXPECT_FALSE(ember::Haptics::hapticsActive());
}

TEST_F(SettingsTest, TheMenuButtonPlaysTheOpenThenTheCloseClip) {
    Settings& settings = MakeMenu();
    settings.ToggleMenu();
    EXPECT_TRUE(settings.SettingsOption());
    EXPECT_TRUE(animation->IsPlaying(Settings::kOpenClip));
    // Without this wait the second press would be ignored and the menu would stay open.
    FinishClip();
    settings.ToggleMenu();
    EXPECT_FALSE(settings.SettingsOption());
    EXPECT_TRUE(animation->IsPlaying(Settings::kCloseClip));
}

TEST_F(SettingsTest, EveryButtonIsIgnoredWhileAClipPlays) {
    Settings& settings = MakeMenu();
    settings.ToggleMenu();
    // Ten frames are about 0.17 seconds, well inside the half-second clip.
    Step(10);
    ASSERT_TRUE(animation->isPlaying());
    // An accepted press would show: this one would turn the option off and start the close clip,
    // and the next two would turn off the listener and the haptics.
    settings.ToggleMenu();
    settings.ToggleSound();
    settings.ToggleVibration();
    EXPECT_TRUE(settings.SettingsOption());
    EXPECT_TRUE(animation->IsPlaying(Settings::kOpenClip));
    EXPECT_TRUE(settings.SoundOption());
    EXPECT_TRUE(listener->enabled());
    EXPECT_TRUE(settings.HapticsOption());
    EXPECT_TRUE(ember::Haptics::hapticsActive());
}

TEST_F(SettingsTest, TheSoundToggleSwitchesTheMainCamerasListener) {
    Settings& settings = MakeMenu();
    settings.ToggleSound();
    EXPECT_FALSE(settings.SoundOption());
    EXPECT_FALSE(listener->enabled());
    settings.ToggleSound();
    EXPECT_TRUE(settings.SoundOption());
    EXPECT_TRUE(listener->enabled());
}

TEST_F(SettingsTest, TheVibrationToggleSilencesEveryHapticPulse) {
    Settings& settings = MakeMenu();
    settings.ToggleVibration();
    EXPECT_FALSE(settings.HapticsOption());
    EXPECT_FALSE(ember::Haptics::hapticsActive());
    ember::Haptics::LightImpact();
    ember::Haptics::MediumImpact();
    // The sum is zero only if neither kind of pulse was counted.
    EXPECT_EQ(ember::Haptics::lightCount() + ember::Haptics::mediumCount(), 0);
    settings.ToggleVibration();
    ember::Haptics::LightImpact();
    // One and not two: the pulse asked for while haptics were off is dropped, not kept for later.
    EXPECT_EQ(ember::Haptics::lightCount(), 1);
}

TEST_F(SettingsTest, WithoutAMainCameraTheFirstFrameFailsAndTheOptionsStayOff) {
    // The tag is changed before the menu's first frame, which is when the camera is looked for.
    mainCamera.SetTag("Untagged");
    Settings& settings = MakeMenu();
    const auto exceptions = world.log.OfType(ember::LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].message.find("main camera"), std::string::npos);
    EXPECT_FALSE(settings.SoundOption());
    EXPECT_FALSE(settings.HapticsOption());
    // The first frame's failure ends up in the log, but this call is made directly by the test, so
    // its error reaches the test as a throw.
    EXPECT_THROW(settings.ToggleSound(), ember::NullReferenceError);
}

} // namespace
