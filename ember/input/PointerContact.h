// PointerContact: a source's report of one finger for one frame. A finger that is down is reported every frame;
// a lift or cancel is reported once, after which the finger is left out. A finger that is simply left out
// counts as lifted where it was last seen.
#pragma once

#include "ember/math/Vector2.h"

namespace ember {

struct PointerContact {
    enum class State { Down, Lifted, Canceled };

    int id = 0;
    Vector2 position;
    State state = State::Down;
};

} // namespace ember
