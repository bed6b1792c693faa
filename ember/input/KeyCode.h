// KeyCode: the keyboard keys the game listens to (a desktop player's shortcuts); kKeyCodes counts them.
#pragma once

namespace ember {

enum class KeyCode { Escape, Q, R, LeftControl, RightControl };

inline constexpr int kKeyCodes = 5;

} // namespace ember
