/*
 * Moves a level through Idle, Playing and End, and announces starts, outcomes and the move to the
 * next level with the saved level's number. Winning or losing sets End, and NextLevel hands over
 * to a coroutine that replaces the content and returns to Idle. The saved level is read afresh for
 * each announcement and for the label, so no copy here can fall behind it.
 */
#include "game/flow/GameManager.h"

#include "ember/core/Application.h"
#include "ember/core/Objects.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/framework/events/EventManager.h"

#include <string>

EMBER_DEFINE_TYPE(Orvane::Core::GameManager)

namespace Orvane::Core {

void GameManager::Describe(ember::TypeBuilder<GameManager>& type) {
    EMBER_FIELD(type, Editor, levelText, "the text that shows \"Level N\" for the level being played").Required();
    type.NeedsInScene<LevelManager>();
    EMBER_FIELD(type, Runtime, gameState);
    EMBER_FIELD(type, Runtime, nextLevelPending);
    type.Method("StartLevel", &GameManager::StartLevel);
    type.Method("WinLevel", &GameManager::WinLevel);
    type.Method("LoseLevel", &GameManager::LoseLevel);
    type.Method("NextLevel", &GameManager::NextLevel);
    type.Method("SetGameStateIdle", &GameManager::SetGameStateIdle);
    type.Method("SetGameStateEnd", &GameManager::SetGameStateEnd);
}

void GameManager::Awake() { ember::Application::SetTargetFrameRate(60); }

void GameManager::Start() { SetLevelText(); }

void GameManager::StartLevel() {
    if (gameState == Core::GameState::Playing) return;
    // Handlers still see the state the level had before it started.
    EventManager::StartLevel(SaveLoadManager::GetLevel());
    gameState = Core::GameState::Playing;
}

void GameManager::WinLevel() {
    EventManager::SuccessLevel(SaveLoadManager::GetLevel());
    // Must follow the event: DesktopKeys reads the saved level in its win handler and needs the
    // one just won. Winning level 3 is announced as 3, and only then does the save move on.
    SaveLoadManager::IncreaseLevel();
    gameState = Core::GameState::End;
}

void GameManager::LoseLevel() {
    EventManager::FailLevel(SaveLoadManager::GetLevel());
    gameState = Core::GameState::End;
}

void GameManager::NextLevel() {
    // A second press before the next level is built would build a second one on top of it.
    if (nextLevelPending) return;
    nextLevelPending = true;
    EventManager::NextLevel(SaveLoadManager::GetLevel());
    StartCoroutine(CO_NextLevel());
}

void GameManager::SetLevelText() { levelText->SetText("Level " + std::to_string(SaveLoadManager::GetLevel())); }

ember::Coroutine GameManager::CO_NextLevel() {
    if (auto old = LevelManager::Instance()->GetActiveLevel().Get()) ember::Destroy(*old);
    co_await ember::WaitForEndOfFrame{};
    auto levels = LevelManager::Instance();
    levels->SetActiveLevel(levels->CreateLevel());
    // State and flag change only once the new level is the active one, so a NextLevel call made
    // during the wait is still refused.
    gameState = Core::GameState::Idle;
    nextLevelPending = false;
    SetLevelText();
}

} // namespace Orvane::Core
