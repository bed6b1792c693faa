// Settings: the in-game settings menu. One button opens and closes it with a clip, two toggles switch all sound
// (the main camera's audio listener) and haptic feedback. Nothing is saved, and while a clip plays every button
// is ignored so the menu cannot be flipped mid-animation.
#pragma once

#include "ember/anim/Animation.h"
#include "ember/audio/AudioListener.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

class Settings : public ember::Behaviour {
    EMBER_TYPE(Settings, ember::Behaviour)
public:
    static constexpr const char* kOpenClip = "Settings_anim";
    static constexpr const char* kCloseClip = "Settings_anim_close";

    void ToggleMenu();
    void ToggleSound();
    void ToggleVibration();

    bool SettingsOption() const { return settingsOption; }
    bool SoundOption() const { return soundOption; }
    bool HapticsOption() const { return hapticsOption; }

protected:
    void Start() override;

private:
    ember::Ref<ember::Animation> animation;
    bool settingsOption = false;
    bool soundOption = false;
    bool hapticsOption = false;
    ember::Ref<ember::AudioListener> audioListener;
};
