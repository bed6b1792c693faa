/*
 * Turns raw touches into swipe events. Swipe keeps the two points up to date and hands over to
 * DetectSwipe, which checks the distance, picks the direction, raises OnSwipe and then moves the
 * reference point up. fingerUpPosition holds that reference and fingerDownPosition the latest
 * position.
 */
#include "game/movement/InputManager.h"

#include "ember/core/ProcessState.h"
#include "ember/input/Input.h"

#include <cmath>

EMBER_DEFINE_TYPE(Orvane::Game::Mechanics::InputManager)

namespace {
using Orvane::Game::Mechanics::InputManager;
// OnSwipe is static and outlives each InputManager, so its handlers are registered here to be
// cleared and counted as process state.
const bool registered =
    ember::ProcessState::Register({"swipe event", [] { InputManager::OnSwipe.Clear(); },
                                   [] { return std::to_string(InputManager::OnSwipe.Count()) + " handlers"; }});
} // namespace

namespace Orvane::Game::Mechanics {

void InputManager::Describe(ember::TypeBuilder<InputManager>& type) {
    EMBER_FIELD(type, Runtime, fingerUpPosition);
    EMBER_FIELD(type, Runtime, fingerDownPosition);
}

void InputManager::Swipe(float minDistanceForSwipe, bool detectSwipeOnlyAfterRelease) {
    for (const ember::Touch& touch : ember::Input::touches()) {
        if (touch.phase == ember::TouchPhase::Began) {
            fingerUpPosition = touch.position;
            fingerDownPosition = touch.position;
        }
        // In this mode one long drag can report several times before release; the check at the end
        // then measures only what came after the last report.
        if (!detectSwipeOnlyAfterRelease && touch.phase == ember::TouchPhase::Moved) {
            fingerDownPosition = touch.position;
            DetectSwipe(minDistanceForSwipe);
        }
        if (touch.phase == ember::TouchPhase::Ended) {
            fingerDownPosition = touch.position;
            DetectSwipe(minDistanceForSwipe);
        }
    }
}

void InputManager::DetectSwipe(float minDistanceForSwipe) {
    if (!SwipeDistanceCheckMet(minDistanceForSwipe)) return;
    if (IsVerticalSwipe()) {
        SendSwipe(fingerDownPosition.y - fingerUpPosition.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down);
    } else {
        SendSwipe(fingerDownPosition.x - fingerUpPosition.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left);
    }
    // Moved only after a report, and after SendSwipe has read both points. Short moves therefore
    // add up: at a threshold of 50, a first move of 30 reports nothing and a second makes 60,
    // which does.
    fingerUpPosition = fingerDownPosition;
}

bool InputManager::SwipeDistanceCheckMet(float minDistanceForSwipe) const {
    return VerticalMovementDistance() > minDistanceForSwipe || HorizontalMovementDistance() > minDistanceForSwipe;
}

bool InputManager::IsVerticalSwipe() const { return VerticalMovementDistance() > HorizontalMovementDistance(); }

float InputManager::VerticalMovementDistance() const { return std::fabs(fingerDownPosition.y - fingerUpPosition.y); }

float InputManager::HorizontalMovementDistance() const { return std::fabs(fingerDownPosition.x - fingerUpPosition.x); }

void InputManager::SendSwipe(SwipeDirection direction) {
    OnSwipe.Raise({fingerDownPosition, fingerUpPosition, direction});
}

} // namespace Orvane::Game::Mechanics
