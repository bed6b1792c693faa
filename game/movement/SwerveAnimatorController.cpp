/*
 * Maps level events onto two animator triggers: LevelStarted fires the run trigger, and the three
 * events that end a level's run share the idle one. Nothing is polled per frame.
 */
#include "game/movement/SwerveAnimatorController.h"

#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(SwerveAnimatorController)

using Orvane::Core::EventManager;

void SwerveAnimatorController::Describe(ember::TypeBuilder<SwerveAnimatorController>& type) {
    EMBER_FIELD(type, Runtime, animator);
    type.Method("SetRun", &SwerveAnimatorController::SetRun);
    type.Method("SetIdle", &SwerveAnimatorController::SetIdle).NeedsBeside<ember::Animator>();
}

// Fetched in Awake, ahead of the subscriptions in Start, so that an event finds the animator
// already set.
void SwerveAnimatorController::Awake() { animator = GetComponent<ember::Animator>(); }

// Subscribed for good: the handlers are dropped with this object, never before.
void SwerveAnimatorController::Start() {
    EventManager::LevelStarted.Subscribe(this, &SwerveAnimatorController::SetRun);
    EventManager::EnteredNextLevel.Subscribe(this, &SwerveAnimatorController::SetIdle);
    EventManager::LevelFailed.Subscribe(this, &SwerveAnimatorController::SetIdle);
    EventManager::LevelSuccessed.Subscribe(this, &SwerveAnimatorController::SetIdle);
}

void SwerveAnimatorController::SetRun() { animator->SetTrigger(RunHash); }

void SwerveAnimatorController::SetIdle() { animator->SetTrigger(IdleHash); }
