// SwipeData: one reported swipe. StartPosition is the latest finger point and EndPosition the point the swipe
// was measured from, in that order. Screen pixels.
#pragma once

#include "ember/math/Vector2.h"
#include "game/movement/SwipeDirection.h"

namespace Orvane::Game::Mechanics {

struct SwipeData {
    ember::Vector2 StartPosition;
    ember::Vector2 EndPosition;
    SwipeDirection Direction = SwipeDirection::Down;
};

} // namespace Orvane::Game::Mechanics
