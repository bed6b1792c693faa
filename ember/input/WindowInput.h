// WindowInput: the window's events, queued as they arrive and handed over once per frame. The mouse's left
// button acts as finger 0, as on a phone. A press and a lift of the same finger (button, key) within one frame
// are spread over two frames, so a quick click still shows as Began, then Ended.
// Positions are screen pixels with y up: the window flips its own y before feeding.
#pragma once

#include "ember/input/InputSource.h"
#include "ember/input/KeyCode.h"
#include "ember/math/Vector2.h"

#include <vector>

namespace ember {

class WindowInput final : public InputSource {
public:
    static constexpr int kMousePointer = -1;
    static constexpr int kMouseFinger = 0;

    // id kMousePointer: the mouse (position, left button); other ids: fingers of a touch screen.
    void FeedPointer(int id, Vector2 position, bool down);
    // Buttons 1 (right) and 2 (middle); the left one comes with FeedPointer.
    void FeedMouseButton(int button, bool down);
    void FeedCancel(int id);
    void FeedKey(KeyCode key, bool down);

    void Sample(InputSnapshot& snapshot) override;

private:
    enum class Kind { Pointer, Button, Cancel, Key };
    struct Event {
        Kind kind;
        int id;
        Vector2 position;
        bool down;
    };

    // One key per finger, mouse button and keyboard key, so at most one change of each shows per frame.
    static int KeyOf(const Event& e);
    bool Apply(const Event& e, InputSnapshot& snapshot, bool commit);

    std::vector<Event> pending_;
    std::vector<int> changedKeys_;
    std::vector<int> deferredKeys_;
};

} // namespace ember
