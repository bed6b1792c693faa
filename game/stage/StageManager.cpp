/*
 * Runs a level from the melting timer to the win or lose screen. Start works out the quota, and
 * the LevelStarted event sets the timer going. Timer and Melted both lead to StopStage, which
 * gives the verdict and starts the coroutine that ends in the transition clip. Later calls open
 * the fight, and WinLevel or LoseLevel closes the level. One-way flags, gameEnded and
 * outcomeDecided, let the empty-belt check and the outcome happen once per stage.
 */
#include "game/stage/StageManager.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/prefs/Prefs.h"
#include "ember/tween/Tweens.h"
#include "ember/ui/RectTransform.h"
#include "game/cameras/CameraManager.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/helpers/BetterWaitForSeconds.h"
#include "game/stage/Meltable.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

EMBER_DEFINE_TYPE(StageManager)

void StageManager::Describe(ember::TypeBuilder<StageManager>& type) {
    EMBER_FIELD(type, Editor, stageTime, "seconds the melting phase lasts, plus one per timer upgrade level");
    type.NeedsInScene<Orvane::Core::CameraManager>();
    EMBER_FIELD(type, Runtime, timer);
    EMBER_FIELD(type, Editor, meltPercentageOfLevel,
                "the quota: the share of the level's metal to melt to win (0 to 1)");
    EMBER_FIELD(type, Runtime, meltedAmountToWinOriginal);
    EMBER_FIELD(type, Runtime, meltedAmountToWin);
    EMBER_FIELD(type, Runtime, meltedAmount);
    EMBER_FIELD(type, Editor, timerUpgrade, "the upgrade whose level adds seconds to stageTime");
    EMBER_FIELD(type, Editor, meltParent,
                "the object whose children are the level's meltable objects; their metal makes the quota");
    EMBER_FIELD(type, Editor, gameplayUI, "the melting phase's HUD, hidden when the boss fight begins");
    EMBER_FIELD(type, Editor, meltedBar, "the bar whose fill shows the metal melted against the quota");
    EMBER_FIELD(type, Editor, barFilltime, "seconds the bar takes to fill to a new amount");
    EMBER_FIELD(type, Editor, meltedIndicator, "the marker that travels along the bar with its fill");
    EMBER_FIELD(type, Editor, meltedIndicatorMax, "where the marker stands when the bar is full");
    EMBER_FIELD(type, Runtime, indicatorStartPosition);
    EMBER_FIELD(type, Runtime, indicatorStartAnchor);
    EMBER_FIELD(type, Editor, indicatorText, "the marker's text, the metal melted so far");
    EMBER_FIELD(type, Editor, timerText, "the text that shows the time left, as \"1:05\"");
    EMBER_FIELD(type, Editor, attemptsText, "the text that shows the stored count of attempts");
    EMBER_FIELD(type, Editor, timeIsUpObject, "shown when the phase ends short of the quota");
    EMBER_FIELD(type, Editor, wellDoneObject, "shown when the phase ends with the quota met");
    EMBER_FIELD(type, Editor, bossFightIntroUI, "shown when the transition clip has played, before the fight");
    EMBER_FIELD(type, Editor, bossFightUI, "the boss fight's HUD");
    EMBER_FIELD(type, Editor, meltAnim, "the transition clip played on the way into the boss fight");
    EMBER_FIELD(type, Editor, winUI, "the screen shown when the level is won");
    EMBER_FIELD(type, Editor, loseUI, "the screen shown when the level is lost");
    EMBER_FIELD(type, Editor, enterBossFightDelay,
                "seconds between the phase's end and the turn to the boss fight (0 to 60)");
    EMBER_FIELD(type, Editor, onFirstPhaseEnd, "raised when the melting phase ends");
    EMBER_FIELD(type, Editor, onBossBattleStart, "raised when the boss fight starts");
    EMBER_FIELD(type, Editor, loseText, "the lose screen's text, set to why the level was lost");
    EMBER_FIELD(type, Editor, enemyManager, "the level's wave, which shares the quota out as its enemies' health");
    EMBER_FIELD(type, Runtime, gameEnded);
    EMBER_FIELD(type, Runtime, isStageRunning);
    EMBER_FIELD(type, Runtime, willWinInBossFight);
    EMBER_FIELD(type, Runtime, outcomeDecided);
    type.Method("StartStage", &StageManager::StartStage);
    type.Method("SetTimer", &StageManager::SetTimer);
    type.Method("Melted", &StageManager::Melted);
    type.Method("ShowBossFightIntroUI", &StageManager::ShowBossFightIntroUI);
    type.Method("StartBossFight", &StageManager::StartBossFight);
    type.Method("CheckGameEndState", &StageManager::CheckGameEndState);
    type.Method("LoseLevelNoBullet", &StageManager::LoseLevelNoBullet);
    type.Method("LoseLevelEnemy", &StageManager::LoseLevelEnemy);
    type.Method("WinLevel", &StageManager::WinLevel);
    // The bar divides by the quota, a melt parent's child without metal would only fail once play began, and a
    // timer that starts below 0 or at no number never counts down to a verdict; nor, for a player who cannot melt
    // everything, does one of days, or a boss fight that waits as long to begin.
    ember::ContentRules::Require(type, "stageTime", "must be 0 to 3600 seconds", [](const StageManager& stage) {
        return stage.stageTime >= 0 && stage.stageTime <= kLongestStage;
    });
    ember::ContentRules::Require(type, "enterBossFightDelay", "must be 0 to 60 seconds", [](const StageManager& stage) {
        // The authored value may be absent, and the rule then passes; a value that is there must
        // lie within 0 to 60.
        const auto delay = stage.enterBossFightDelay.AuthoredValue();
        return !delay || (*delay >= 0 && *delay <= kLongestBossFightDelay);
    });
    ember::ContentRules::Require(type, "meltedIndicatorMax", "must have a RectTransform, as the marker it ends has",
                                 [](const StageManager& stage) {
                                     // A missing marker or end passes here. The rule fails only
                                     // when the marker has a RectTransform and the end has none,
                                     // because FillMeltedBar then takes its canvas branch and
                                     // reads the end's anchored position.
                                     const ember::GameObject* marker = stage.meltedIndicator.Get();
                                     const ember::GameObject* end = stage.meltedIndicatorMax.Get();
                                     return !marker || !end || !marker->GetComponent<ember::RectTransform>() ||
                                            end->GetComponent<ember::RectTransform>();
                                 });
    // Above 1 the quota would exceed the level's metal. With 40 of metal and 1.25 the quota would
    // be 50, and melting all 40 would end the phase as a loss.
    ember::ContentRules::Require(
        type, "meltPercentageOfLevel", "must be above 0 and at most 1",
        [](const StageManager& stage) { return stage.meltPercentageOfLevel > 0 && stage.meltPercentageOfLevel <= 1; });
    ember::ContentRules::Require(type, "meltParent",
                                 "must name the object whose children are the level's meltable objects",
                                 [](const StageManager& stage) { return stage.meltParent.Get() != nullptr; });
    // Reports every child that lacks a Meltable by name, so one pass over the content lists them
    // all. The sum rule below skips such children.
    ember::ContentRules::Add(type, [](const StageManager& stage, ember::RuleReport& report) {
        if (const ember::GameObject* parent = stage.meltParent.Get())
            for (int i = 0; i < parent->transform().childCount(); ++i)
                if (const ember::GameObject& child = parent->transform().GetChild(i).gameObject();
                    !child.GetComponent<Meltable>())
                    report.Fail("meltParent", "child " + child.name() + " has no Meltable");
    });
    ember::ContentRules::Require(
        type, "meltParent", "must hold children whose metal adds up to more than 0, within a float's range",
        [](const StageManager& stage) {
            const ember::GameObject* parent = stage.meltParent.Get();
            // Summed as a float in child order, as CalculateAllMeltAmount does, so a total that
            // would overflow there turns infinite here and is refused.
            float metal = 0;
            for (int i = 0; parent && i < parent->transform().childCount(); ++i)
                if (const auto* meltable = parent->transform().GetChild(i).gameObject().GetComponent<Meltable>())
                    metal += meltable->MetalAmount();
            // A missing parent passes, since the rule above already reports it. A sum that is not
            // a number fails, because it does not compare as greater than 0.
            return !parent || (metal > 0 && std::isfinite(metal));
        });
}

// The order matters. The quota must be known before FillMeltedBar divides by it and before the
// enemy manager shares it out, and the marker's start must be stored before FillMeltedBar first
// moves the marker.
void StageManager::Start() {
    Orvane::Core::EventManager::LevelStarted.Subscribe(this, &StageManager::StartStage);
    SetTimer();
    CalculateAllMeltAmount();
    indicatorStartPosition = meltedIndicator->transform().position();
    if (const auto* rect = meltedIndicator->GetComponent<ember::RectTransform>())
        indicatorStartAnchor = rect->anchoredPosition();
    FillMeltedBar();
    enemyManager->CalculateEnemyHealth(meltedAmountToWin);
    attemptsText->SetText("Attempts: " + std::to_string(StoredAttempts()));
}

void StageManager::Update() {
    if (isStageRunning) Timer();
}

// Pairs with the Subscribe in Start, so the event no longer reaches a stage that has been
// disabled.
void StageManager::OnDisable() {
    Orvane::Core::EventManager::LevelStarted.Unsubscribe(this, &StageManager::StartStage);
}

// Sets the time afresh instead of adding to what is left: a stageTime of 30 with the upgrade at
// level 4 gives 34 and shows "0:34".
void StageManager::SetTimer() {
    timer = stageTime + static_cast<float>(timerUpgrade->Level());
    SetTimerText();
}

// Adds to the total it finds, so it counts on running once, from 0. Children with 10, 20 and 10 of
// metal and a percentage of 0.5 give a total of 40 and a quota of 20. Both are kept: the quota
// decides the verdict, the total ends the phase early.
void StageManager::CalculateAllMeltAmount() {
    const ember::Transform& parent = meltParent->transform();
    for (int i = 0; i < parent.childCount(); ++i)
        meltedAmountToWinOriginal += ember::Ref<Meltable>(parent.GetChild(i).GetComponent<Meltable>())->MetalAmount();
    meltedAmountToWin = meltedAmountToWinOriginal * meltPercentageOfLevel;
}

// The bar's tween gets the plain fraction, the marker a clamped one. With a quota of 20, 5 melted
// gives 0.25 for both; 30 melted gives 1.5 for the bar and 1 for the marker, which stays at its
// end point.
void StageManager::FillMeltedBar() {
    const float fraction = meltedAmount / meltedAmountToWin;
    const float seconds = barFilltime.Value();
    // The earlier tween is stopped first, so that two melts in quick succession do not leave two
    // tweens driving the same fill.
    ember::Tweens::Kill(*meltedBar, false);
    ember::Tweens::Fill(*meltedBar, fraction, seconds);
    const float t = ember::Mathf::Clamp01(fraction);
    // The canvas lays a marker out from its anchored position, so a marker on the canvas moves by that.
    if (auto* rect = meltedIndicator->GetComponent<ember::RectTransform>()) {
        const ember::Vector2 end =
            ember::Ref<ember::RectTransform>(meltedIndicatorMax->GetComponent<ember::RectTransform>())
                ->anchoredPosition();
        ember::Tweens::Kill(*rect, false);
        // The target is worked out from the stored start, not from where the marker is now, so a
        // melt during a move does not shift it. From x 0 to x 200, a t of 0.25 gives 50.
        ember::Tweens::AnchorPos(*rect, indicatorStartAnchor + (end - indicatorStartAnchor) * t, seconds);
    } else {
        const ember::Vector3 target =
            indicatorStartPosition + (meltedIndicatorMax->transform().position() - indicatorStartPosition) * t;
        ember::Tweens::Move(meltedIndicator->transform(), target, seconds);
    }
    // One decimal, halves rounded away from zero.
    indicatorText->SetText(fmt::format("{:.1f}", std::round(static_cast<double>(meltedAmount) * 10.0) / 10.0));
}

// The cast drops the fraction, so 65.9 shows "1:05". It cuts towards zero, so a last frame that
// takes the timer to -0.02 still shows "0:00".
void StageManager::SetTimerText() {
    const int seconds = static_cast<int>(timer);
    timerText->SetText(fmt::format("{0}:{1:02}", seconds / 60, seconds % 60));
}

// The text is set before the stop, so the last value shown is the one that ended the phase. A
// timer that starts at 0 ends the phase on its first running frame.
void StageManager::Timer() {
    timer -= ember::Time::deltaTime();
    SetTimerText();
    if (timer <= 0) StopStage();
}

// Compares with all the level's metal, not the quota. With a quota of 20 out of 40 the phase goes
// on past 20, and stops before the timer only at 40. Metal that comes in after the end still moves
// the bar but cannot change the verdict, since StopStage then returns at once.
void StageManager::Melted(float value) {
    meltedAmount += value;
    FillMeltedBar();
    if (meltedAmount >= meltedAmountToWinOriginal) StopStage();
}

// The timer and the last melt may both ask for the stop in one frame. The first clears the flag
// before doing anything else and the second returns, so one verdict is given.
void StageManager::StopStage() {
    if (!isStageRunning) return;
    isStageRunning = false;
    // Meeting the quota exactly counts as met: 20 of 20 is well done, 19.9 is not.
    if (meltedAmountToWin <= meltedAmount)
        ShowWellDone();
    else
        ShowTimeIsUp();
    // Raised last, so listeners find the phase stopped and the verdict already on show.
    onFirstPhaseEnd->Raise();
}

void StageManager::ShowWellDone() {
    Orvane::Core::GameManager::Instance()->SetGameStateIdle();
    wellDoneObject->SetActive(true);
    // Set before the coroutine starts, which reads it after the delay to know which verdict to
    // hide. Neither WinLevel nor LoseLevel looks at it.
    willWinInBossFight = true;
    StartCoroutine(CO_EnterBossFight());
}

void StageManager::ShowTimeIsUp() {
    Orvane::Core::GameManager::Instance()->SetGameStateIdle();
    timeIsUpObject->SetActive(true);
    willWinInBossFight = false;
    StartCoroutine(CO_EnterBossFight());
}

ember::Coroutine StageManager::CO_EnterBossFight() {
    co_await BetterWaitForSeconds::Wait(enterBossFightDelay.Value());
    (willWinInBossFight ? wellDoneObject : timeIsUpObject)->SetActive(false);
    Orvane::Core::CameraManager::Instance()->SwitchCamera(Orvane::Core::CameraManager::kBossFight);
    gameplayUI->SetActive(false);
    // The coroutine ends here. The intro and the fight wait for later calls to
    // ShowBossFightIntroUI and StartBossFight, so a clip that makes no such calls would leave the
    // level standing at this point.
    meltAnim->Play();
}

void StageManager::ShowBossFightIntroUI() { bossFightIntroUI->SetActive(true); }

// The game state becomes End as the fight begins, not when the level is decided. HUD and state are
// set before the event is raised, so its listeners find both in place.
void StageManager::StartBossFight() {
    bossFightUI->SetActive(true);
    Orvane::Core::GameManager::Instance()->SetGameStateEnd();
    onBossBattleStart->Raise();
}

// gameEnded says that the check has been asked for, not that the level is decided; outcomeDecided
// says that. Calls after the first are ignored, even while the first is still waiting.
void StageManager::CheckGameEndState() {
    if (gameEnded) return;
    gameEnded = true;
    StartCoroutine(CO_CheckGameEndState());
}

ember::Coroutine StageManager::CO_CheckGameEndState() {
    co_await BetterWaitForSeconds::Wait(1);
    // Enemies that die during the second's wait no longer count. With none left this does nothing
    // and leaves the win to WinLevel; if an outcome came in the meantime, LoseLevel turns this one
    // away.
    if (!enemyManager->Enemies().empty()) LoseLevelNoBullet();
}

// A stored -3 reads as 0 and 2147483647 as 2147483646. Only the value returned is corrected here;
// the next loss or win writes the stored one.
int StageManager::StoredAttempts() {
    const int stored = ember::Prefs::GetInt("Attempts", 0);
    const int attempts = std::clamp(stored, 0, kMostAttempts);
    if (attempts != stored)
        ember::Prefs::WarnBadValue("Attempts", "The stored count of attempts " + std::to_string(stored) +
                                                   " is out of range; reading it as " + std::to_string(attempts));
    return attempts;
}

// This claims the outcome as well as testing for it, so call it only as the first step of a win or
// a loss. Called just to ask, it would block the real outcome.
bool StageManager::DecideOutcome() {
    if (outcomeDecided) return false;
    outcomeDecided = true;
    return true;
}

void StageManager::LoseLevel(const char* message) {
    if (!DecideOutcome()) return;
    Orvane::Core::GameManager::Instance()->LoseLevel();
    loseUI->SetActive(true);
    bossFightUI->SetActive(false);
    loseText->SetText(message);
    // The sum cannot overflow: the most StoredAttempts returns is 2147483646, which gives
    // 2147483647. The attempts text is set in Start, so the new count shows when a stage next
    // starts.
    ember::Prefs::SetInt("Attempts", StoredAttempts() + 1);
}

// A win puts the count back to 0, so what is stored is the losses since the last win.
void StageManager::WinLevel() {
    if (!DecideOutcome()) return;
    Orvane::Core::GameManager::Instance()->WinLevel();
    winUI->SetActive(true);
    bossFightUI->SetActive(false);
    ember::Prefs::SetInt("Attempts", 0);
}
