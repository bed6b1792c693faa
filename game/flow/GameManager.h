// GameManager: the game-state holder. Starts the level on the player's tap, records the outcome, moves the
// saved level on after a win and swaps the level content for the next one.
#pragma once

#include "ember/core/Coroutine.h"
#include "ember/core/Ref.h"
#include "ember/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/framework/helpers/Singleton.h"

namespace Orvane::Core {

class GameManager : public Singleton<GameManager> {
    EMBER_TYPE(GameManager, Singleton<GameManager>)
public:
    Core::GameState GameState() const { return gameState; }

    void StartLevel();
    void WinLevel();
    void LoseLevel();
    void NextLevel();
    void SetGameStateIdle() { gameState = Core::GameState::Idle; }
    void SetGameStateEnd() { gameState = Core::GameState::End; }

protected:
    void Awake() override;
    void Start() override;

private:
    void SetLevelText();
    ember::Coroutine CO_NextLevel();

    ember::Ref<ember::Text> levelText;
    Core::GameState gameState = Core::GameState::Idle;
    bool nextLevelPending = false;
};

} // namespace Orvane::Core
