// TouchPhase: where a contact is in its life this frame. Began and Ended/Canceled each last exactly one frame.
#pragma once

namespace ember {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

} // namespace ember
