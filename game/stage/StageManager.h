// StageManager: runs one level; part of the level's content, so each level gets a fresh one. The melting phase:
// the stage timer (base time plus one second per timer-upgrade level), the quota (the melt parent's direct
// children's metal times the level's percentage), the bar with its travelling marker and label, and the end of
// the phase, once per start, when the timer runs out or every bit of metal has melted, with its verdict. Then
// the way into the boss fight: after a delay the verdict goes, the camera turns to "Boss_Fight", the melting UI
// hides and the transition clip plays, whose events show the intro and start the fight. The level's end: the win
// when the wave's last enemy dies, the loss when an enemy reaches the machine or enemies are left a second after
// the belt ran empty; each with its screen and the stored count of failed attempts.
#pragma once

#include "ember/anim/Animation.h"
#include "ember/core/Coroutine.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/ui/Image.h"
#include "ember/ui/Text.h"
#include "game/bossfight/EnemyManager.h"
#include "game/economy/Upgrade.h"
#include "game/flow/StageControl.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/helpers/Singleton.h"
#include "game/framework/variables/FloatReference.h"

class StageManager;
using StageManagerSingleton = Singleton<StageManager, StageControl>;

class StageManager : public StageManagerSingleton {
    EMBER_TYPE(StageManager, StageManagerSingleton)
public:
    void StartStage() { isStageRunning = true; }
    void SetTimer();
    void Melted(float value) override;
    void ShowBossFightIntroUI();
    void StartBossFight();
    // Runs the end-of-game check once, a second after the belt first ran empty.
    void CheckGameEndState();
    void LoseLevelNoBullet() { LoseLevel("No Bullets Left"); }
    void LoseLevelEnemy() override { LoseLevel("Enemies Reached You"); }
    void WinLevel() override;

    // What the HUD reads beside the bar: the metal melted so far, the quota and where the level's metal stands.
    float MeltedAmount() const { return meltedAmount; }
    float MeltQuota() const { return meltedAmountToWin; }
    bool StageRunning() const { return isStageRunning; }
    const ember::Ref<ember::GameObject>& MeltParent() const { return meltParent; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    static constexpr float kLongestStage = 3600;
    static constexpr float kLongestBossFightDelay = 60;
    // One below the top of the ints, so that a loss can still count itself.
    static constexpr int kMostAttempts = 2147483646;

    void CalculateAllMeltAmount();
    void FillMeltedBar();
    void SetTimerText();
    void Timer();
    void StopStage();
    void ShowWellDone();
    void ShowTimeIsUp();
    ember::Coroutine CO_EnterBossFight();
    ember::Coroutine CO_CheckGameEndState();
    void LoseLevel(const char* message);
    // "Attempts" from the store, read as 0 below 0 and as kMostAttempts above it, with a warning.
    static int StoredAttempts();
    // The first outcome of a level stands: a bullet still in flight after a loss, or the empty-belt check after
    // one, must neither win nor lose the level again.
    bool DecideOutcome();

    float stageTime = 0;
    float timer = 0;
    float meltPercentageOfLevel = 0;
    float meltedAmountToWinOriginal = 0;
    float meltedAmountToWin = 0;
    float meltedAmount = 0;
    ember::Ref<Orvane::Game::Upgrade::Upgrade> timerUpgrade;
    ember::Ref<ember::GameObject> meltParent;
    ember::Ref<ember::GameObject> gameplayUI;
    ember::Ref<ember::Image> meltedBar;
    FloatReference barFilltime;
    ember::Ref<ember::GameObject> meltedIndicator;
    ember::Ref<ember::GameObject> meltedIndicatorMax;
    ember::Vector3 indicatorStartPosition;
    ember::Vector2 indicatorStartAnchor;
    ember::Ref<ember::Text> indicatorText;
    ember::Ref<ember::Text> timerText;
    ember::Ref<ember::Text> attemptsText;
    ember::Ref<ember::GameObject> timeIsUpObject;
    ember::Ref<ember::GameObject> wellDoneObject;
    ember::Ref<ember::GameObject> bossFightIntroUI;
    ember::Ref<ember::GameObject> bossFightUI;
    ember::Ref<ember::Animation> meltAnim;
    ember::Ref<ember::GameObject> winUI;
    ember::Ref<ember::GameObject> loseUI;
    FloatReference enterBossFightDelay;
    ember::Ref<GameEvent> onFirstPhaseEnd;
    ember::Ref<GameEvent> onBossBattleStart;
    ember::Ref<ember::Text> loseText;
    ember::Ref<EnemyManager> enemyManager;
    bool gameEnded = false;
    bool isStageRunning = false;
    bool willWinInBossFight = false;
    bool outcomeDecided = false;
};
