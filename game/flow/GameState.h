// GameState: where a level stands. Movement acts only while Playing; enemies walk only in End.
#pragma once

#include "ember/reflect/EnumNames.h"

#include <cstdint>

namespace Orvane::Core {

enum class GameState : int32_t { Idle = 0, Playing = 1, End = 2 };

} // namespace Orvane::Core

EMBER_ENUM_NAMES(Orvane::Core::GameState, {"Idle", Orvane::Core::GameState::Idle},
                 {"Playing", Orvane::Core::GameState::Playing}, {"End", Orvane::Core::GameState::End});
