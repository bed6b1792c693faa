// InputManager: the swipe detector. Its owner calls Swipe once per frame; every touch moves one shared pair of
// points: the reference point, set where a finger lands and advanced after each report, and the latest point.
// A report needs more than the threshold along either axis and takes the longer axis, ties going sideways.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Vector2.h"
#include "game/movement/SwipeEvent.h"

namespace Orvane::Game::Mechanics {

class InputManager : public ember::Behaviour {
    EMBER_TYPE(InputManager, ember::Behaviour)
public:
    static inline SwipeEvent OnSwipe;

    void Swipe(float minDistanceForSwipe, bool detectSwipeOnlyAfterRelease);

private:
    void DetectSwipe(float minDistanceForSwipe);
    bool SwipeDistanceCheckMet(float minDistanceForSwipe) const;
    bool IsVerticalSwipe() const;
    float VerticalMovementDistance() const;
    float HorizontalMovementDistance() const;
    void SendSwipe(SwipeDirection direction);

    ember::Vector2 fingerUpPosition;
    ember::Vector2 fingerDownPosition;
};

} // namespace Orvane::Game::Mechanics
