// SwipeDirection: the four ways a swipe can go.
#pragma once

#include "ember/reflect/EnumNames.h"

#include <cstdint>

namespace Orvane::Game::Mechanics {

// Left and Right are -1 and 1, so they can serve as a sign along x. Down is 0, so a zeroed value
// means Down, not "no swipe".
enum class SwipeDirection : int32_t { Left = -1, Down = 0, Right = 1, Up = 2 };

} // namespace Orvane::Game::Mechanics

// Stands outside the namespace, hence the fully qualified names.
EMBER_ENUM_NAMES(Orvane::Game::Mechanics::SwipeDirection, {"Left", Orvane::Game::Mechanics::SwipeDirection::Left},
                 {"Down", Orvane::Game::Mechanics::SwipeDirection::Down},
                 {"Right", Orvane::Game::Mechanics::SwipeDirection::Right},
                 {"Up", Orvane::Game::Mechanics::SwipeDirection::Up});
