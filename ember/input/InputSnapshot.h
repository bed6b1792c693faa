// InputSnapshot: everything a source reports for one frame: the fingers in the order they landed, the mouse and
// the keys held.
#pragma once

#include "ember/input/KeyCode.h"
#include "ember/input/PointerContact.h"
#include "ember/math/Vector2.h"

#include <array>
#include <vector>

namespace ember {

struct InputSnapshot {
    static constexpr int kMouseButtons = 3;

    std::vector<PointerContact> contacts;
    Vector2 mousePosition;
    std::array<bool, kMouseButtons> mouseButtons{};
    std::array<bool, kKeyCodes> keys{};
};

} // namespace ember
