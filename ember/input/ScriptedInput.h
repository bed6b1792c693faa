// ScriptedInput: a source driven by code, for tests and the autoplayer. Fingers stay where they were put until
// moved or lifted, so a driver changes only what differs before each frame. A lift or cancel shows for one
// frame. A finger lands and lifts in different frames, or the frame in between would never see it.
#pragma once

#include "ember/input/InputSource.h"
#include "ember/math/Vector2.h"

#include <vector>

namespace ember {

class ScriptedInput final : public InputSource {
public:
    // Lands the finger, or moves it if it is already down.
    void Press(int id, Vector2 position);
    void Release(int id);
    void Release(int id, Vector2 position);
    void Cancel(int id);
    bool IsDown(int id) const;

    void MoveMouse(Vector2 position);
    void SetMouseButton(int button, bool down);
    void SetKey(KeyCode key, bool down);

    void Sample(InputSnapshot& snapshot) override;

private:
    PointerContact* Find(int id);
    const PointerContact* Find(int id) const;
    void End(int id, const Vector2* position, PointerContact::State state);

    InputSnapshot state_;
    std::vector<int> landed_;
};

} // namespace ember
