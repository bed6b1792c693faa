/*
 * Runs the settings menu and its sound and haptics switches. Start has to run before the toggles,
 * since it finds the animation they check and the listener that ToggleSound switches. Each toggle
 * flips its own flag and then applies the new value.
 */
#include "game/flow/Settings.h"

#include "ember/camera/Camera.h"
#include "ember/core/NullReferenceError.h"
#include "ember/services/Haptics.h"

EMBER_DEFINE_TYPE(Settings)

void Settings::Describe(ember::TypeBuilder<Settings>& type) {
    EMBER_FIELD(type, Runtime, animation);
    EMBER_FIELD(type, Runtime, settingsOption);
    EMBER_FIELD(type, Runtime, soundOption);
    EMBER_FIELD(type, Runtime, hapticsOption);
    EMBER_FIELD(type, Runtime, audioListener);
    type.Method("ToggleMenu", &Settings::ToggleMenu);
    type.Method("ToggleSound", &Settings::ToggleSound);
    type.Method("ToggleVibration", &Settings::ToggleVibration).NeedsBeside<ember::Animation>();
}

void Settings::Start() {
    animation = GetComponent<ember::Animation>();
    ember::Camera* mainCamera = ember::Camera::main();
    // Checked by hand so that the error names what is missing before the camera is used to reach
    // its listener.
    if (!mainCamera) throw ember::NullReferenceError("Settings: the scene has no main camera");
    audioListener = mainCamera->GetComponent<ember::AudioListener>();
    // Start only records both as on; the listener and the haptics service are first touched by a
    // toggle.
    soundOption = true;
    hapticsOption = true;
}

void Settings::ToggleMenu() {
    if (animation->isPlaying()) return;
    // The flag starts false, so the first press makes it true and plays the opening clip.
    settingsOption = !settingsOption;
    animation->Play(settingsOption ? kOpenClip : kCloseClip);
}

void Settings::ToggleSound() {
    if (animation->isPlaying()) return;
    soundOption = !soundOption;
    audioListener->SetEnabled(soundOption);
}

void Settings::ToggleVibration() {
    if (animation->isPlaying()) return;
    hapticsOption = !hapticsOption;
    ember::Haptics::SetHapticsActive(hapticsOption);
}
