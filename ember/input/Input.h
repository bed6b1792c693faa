// Input: this frame's fingers, mouse and keys, as every Update of the frame sees them. Once per frame, at the input
// phase, Input asks its source for a report and works out each finger's phase and travel since the previous
// frame. Touches keep the order in which the fingers landed. Per world: a new world starts with no fingers.
// Without a source nothing touches the screen; the window's feed makes a WindowInput the source on first use.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/WorldService.h"
#include "ember/input/InputSnapshot.h"
#include "ember/input/InputSource.h"
#include "ember/input/Touch.h"
#include "ember/math/Vector3.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace ember {

class Input final : public WorldService, public FrameSystem {
public:
    Input();
    ~Input() override;

    static int touchCount();
    // std::out_of_range past touchCount().
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Screen pixels, y up; z is 0.
    static Vector3 mousePosition();
    // Buttons 0 (left), 1 (right), 2 (middle): held, pressed this frame, released this frame.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Held, and pressed this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    // What the source reported this frame, as it reported it (for recording a run).
    static const InputSnapshot& snapshot() { return Current().snapshot_; }

    // The window's feed (see WindowInput); ignored while another source drives the input.
    static void FeedPointer(int id, float x, float y, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedCancel(int id);
    static void FeedKey(KeyCode key, bool down);

    // Replaces the source; the reports start with the next frame.
    template <class S, class... Args> static S& UseSource(Args&&... args) {
        auto source = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *source;
        Current().source_ = std::move(source);
        return ref;
    }
    static InputSource* source() { return Current().source_.get(); }

    void Run(FramePhase phase) override;

private:
    static Input& Current();
    static size_t ButtonIndex(int button);
    const Touch* Previous(int fingerId) const;

    std::unique_ptr<InputSource> source_;
    InputSnapshot snapshot_;
    std::vector<Touch> touches_;
    std::vector<Touch> previous_;
    std::array<bool, InputSnapshot::kMouseButtons> held_{};
    std::array<bool, InputSnapshot::kMouseButtons> heldBefore_{};
    std::array<bool, kKeyCodes> keysBefore_{};
};

} // namespace ember
