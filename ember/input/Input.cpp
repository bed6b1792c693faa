/*
 * Turns the source's report into touches with phases and into pressed and released edges. Run does
 * this once per frame: it sets the last frame's state aside, lets the source write into snapshot_,
 * then matches contacts to the previous touches by finger id. The static queries read the current
 * world's instance, and their answers hold until the next Run. The Feed calls only pass events on
 * to a WindowInput.
 */
#include "ember/input/Input.h"

#include "ember/core/World.h"
#include "ember/input/WindowInput.h"

#include <stdexcept>
#include <string>

namespace ember {

namespace {

bool Live(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

// Null when a source of another type is in place, which is how the Feed calls come to be ignored
// then.
WindowInput* Window() {
    if (!Input::source()) return &Input::UseSource<WindowInput>();
    return dynamic_cast<WindowInput*>(Input::source());
}

} // namespace

Input::Input() { World::Current().AddSystem(FrameSystemId::Input, *this); }

Input::~Input() {
    // CurrentOrNull lets the destructor run when no world is current.
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

Input& Input::Current() { return World::Current().Service<Input>(); }

int Input::touchCount() { return static_cast<int>(Current().touches_.size()); }

const Touch& Input::GetTouch(int index) {
    const auto& touches = Current().touches_;
    if (index < 0 || static_cast<size_t>(index) >= touches.size())
        throw std::out_of_range("touch index " + std::to_string(index) +
                                " is out of range: " + std::to_string(touches.size()) + " touches this frame");
    // Refers into the list that Run rebuilds, so the reference must not be kept for the next
    // frame.
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return Current().touches_; }

Vector3 Input::mousePosition() { return Vector3(Current().snapshot_.mousePosition); }

size_t Input::ButtonIndex(int button) {
    if (button < 0 || button >= InputSnapshot::kMouseButtons)
        throw std::out_of_range("mouse button must be 0, 1 or 2, got " + std::to_string(button));
    return static_cast<size_t>(button);
}

bool Input::GetMouseButton(int button) { return Current().held_[ButtonIndex(button)]; }

bool Input::GetMouseButtonDown(int button) {
    const Input& input = Current();
    const size_t i = ButtonIndex(button);
    return input.held_[i] && !input.heldBefore_[i];
}

bool Input::GetMouseButtonUp(int button) {
    const Input& input = Current();
    const size_t i = ButtonIndex(button);
    return !input.held_[i] && input.heldBefore_[i];
}

bool Input::GetKey(KeyCode key) { return Current().snapshot_.keys[static_cast<size_t>(key)]; }

bool Input::GetKeyDown(KeyCode key) {
    const Input& input = Current();
    const size_t i = static_cast<size_t>(key);
    return input.snapshot_.keys[i] && !input.keysBefore_[i];
}

void Input::FeedPointer(int id, float x, float y, bool down) {
    if (WindowInput* window = Window()) window->FeedPointer(id, {x, y}, down);
}

void Input::FeedMouseButton(int button, bool down) {
    if (WindowInput* window = Window()) window->FeedMouseButton(button, down);
}

void Input::FeedCancel(int id) {
    if (WindowInput* window = Window()) window->FeedCancel(id);
}

void Input::FeedKey(KeyCode key, bool down) {
    if (WindowInput* window = Window()) window->FeedKey(key, down);
}

// Finished touches do not match, so a finger id used again after a lift starts a new touch with
// Began.
const Touch* Input::Previous(int fingerId) const {
    for (const Touch& t : previous_)
        if (t.fingerId == fingerId && Live(t)) return &t;
    return nullptr;
}

void Input::Run(FramePhase) {
    previous_.swap(touches_);
    touches_.clear();
    heldBefore_ = held_;
    // Must be copied before Sample overwrites snapshot_, or GetKeyDown would compare the new
    // report with itself and never see a press.
    keysBefore_ = snapshot_.keys;
    if (source_) source_->Sample(snapshot_);

    for (const PointerContact& c : snapshot_.contacts) {
        const Touch* before = Previous(c.id);
        if (!before) {
            // A finger first reported already lifted never showed on this side.
            if (c.state == PointerContact::State::Down) touches_.push_back({c.id, c.position, {}, TouchPhase::Began});
            continue;
        }
        // From (100, 200) to (103, 200) the delta is (3, 0) and the phase Moved; a lift or cancel
        // wins over movement but keeps the delta.
        const Vector2 delta = c.position - before->position;
        TouchPhase phase = TouchPhase::Stationary;
        if (c.state == PointerContact::State::Lifted)
            phase = TouchPhase::Ended;
        else if (c.state == PointerContact::State::Canceled)
            phase = TouchPhase::Canceled;
        else if (delta.x != 0.0f || delta.y != 0.0f)
            phase = TouchPhase::Moved;
        touches_.push_back({c.id, c.position, delta, phase});
    }
    // A finger that the source dropped without a word was lifted where it was last seen.
    for (const Touch& t : previous_) {
        // Touches that ended last frame are skipped, or they would be ended a second time.
        if (!Live(t)) continue;
        bool reported = false;
        for (const PointerContact& c : snapshot_.contacts) reported = reported || c.id == t.fingerId;
        if (!reported) touches_.push_back({t.fingerId, t.position, {}, TouchPhase::Ended});
    }
    held_ = snapshot_.mouseButtons;
}

} // namespace ember
