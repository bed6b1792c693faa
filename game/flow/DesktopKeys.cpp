#include "game/flow/DesktopKeys.h"

#include "ember/core/Application.h"
#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "ember/input/Input.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/Settings.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(Orvane::Core::DesktopKeys)

namespace Orvane::Core {

namespace {
// The menu's own button is ignored while its clip plays; so are the keys that drive it.
bool MenuReady(const Settings& settings) {
    const ember::Animation* animation = settings.GetComponent<ember::Animation>();
    return animation && !animation->isPlaying();
}
} // namespace

void DesktopKeys::Describe(ember::TypeBuilder<DesktopKeys>& type) {
    EMBER_FIELD(type, Runtime, paused);
    EMBER_FIELD(type, Runtime, scaleBeforePause);
    EMBER_FIELD(type, Runtime, ended);
    EMBER_FIELD(type, Runtime, wonLevel);
}

void DesktopKeys::OnEnable() {
    EventManager::LevelSuccessed.Subscribe(this, &DesktopKeys::OnWon);
    EventManager::LevelFailed.Subscribe(this, &DesktopKeys::OnLost);
    EventManager::EnteredNextLevel.Subscribe(this, &DesktopKeys::OnNextLevel);
}

void DesktopKeys::OnDisable() {
    EventManager::LevelSuccessed.Unsubscribe(this, &DesktopKeys::OnWon);
    EventManager::LevelFailed.Unsubscribe(this, &DesktopKeys::OnLost);
    EventManager::EnteredNextLevel.Unsubscribe(this, &DesktopKeys::OnNextLevel);
    if (paused) Resume();
}

void DesktopKeys::Update() {
    using ember::Input;
    using ember::KeyCode;
    const bool control = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (control && Input::GetKeyDown(KeyCode::Q)) {
        ember::Application::Quit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        TogglePause();
    } else if (paused) {
        const Settings* settings = ember::FindObjectOfType<Settings>();
        if (settings && MenuReady(*settings) && !settings->SettingsOption()) Resume();
    }
    if (!control && Input::GetKeyDown(KeyCode::R)) Restart();
}

void DesktopKeys::TogglePause() {
    Settings* settings = ember::FindObjectOfType<Settings>();
    // Pausing opens the menu and resuming closes it, whoever opened it; a menu mid-clip is left to finish.
    if (settings && MenuReady(*settings) && settings->SettingsOption() == paused) settings->ToggleMenu();
    if (paused) {
        Resume();
        return;
    }
    paused = true;
    scaleBeforePause = ember::Time::timeScale();
    ember::Time::SetTimeScale(0);
}

void DesktopKeys::Resume() {
    paused = false;
    ember::Time::SetTimeScale(scaleBeforePause);
}

void DesktopKeys::Restart() {
    if (!ended) return;
    ended = false;
    // After a win the saved level has moved on; the level won is played again as a session level.
    if (wonLevel > 0) SaveLoadManager::SetSessionLevel(wonLevel);
    GameManager::Instance()->NextLevel();
}

void DesktopKeys::OnWon() {
    ended = true;
    wonLevel = SaveLoadManager::GetLevel();
}

void DesktopKeys::OnLost() {
    ended = true;
    wonLevel = 0;
}

void DesktopKeys::OnNextLevel() { ended = false; }

} // namespace Orvane::Core
