/*
 * Keeps a standing state of fingers, mouse and keys that the driver edits between frames and
 * Sample copies out. Press adds a contact, End marks it lifted or cancelled, and Sample drops
 * marked contacts once they are reported. landed_ holds the ids pressed since the last Sample,
 * which lets End refuse a finger that no frame has seen.
 */
#include "ember/input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ember {

namespace {

void CheckButton(int button) {
    if (button < 0 || button >= InputSnapshot::kMouseButtons)
        throw std::out_of_range("mouse button must be 0, 1 or 2, got " + std::to_string(button));
}

} // namespace

PointerContact* ScriptedInput::Find(int id) {
    for (PointerContact& c : state_.contacts)
        if (c.id == id) return &c;
    return nullptr;
}

const PointerContact* ScriptedInput::Find(int id) const { return const_cast<ScriptedInput*>(this)->Find(id); }

void ScriptedInput::Press(int id, Vector2 position) {
    if (PointerContact* c = Find(id)) {
        // A lifted contact stays listed until Sample; reusing it here would lose the lift.
        if (c->state != PointerContact::State::Down)
            throw std::logic_error("finger " + std::to_string(id) +
                                   " was lifted this frame; press it again next frame");
        c->position = position;
        return;
    }
    state_.contacts.push_back({id, position, PointerContact::State::Down});
    landed_.push_back(id);
}

// A null position ends the finger where it last was.
void ScriptedInput::End(int id, const Vector2* position, PointerContact::State state) {
    PointerContact* c = Find(id);
    if (!c || c->state != PointerContact::State::Down)
        throw std::logic_error("finger " + std::to_string(id) + " is not down");
    // Press(1) then Release(1) without a Sample between them throws here. Otherwise the first
    // report of the finger would already be Lifted, which Input ignores.
    if (std::find(landed_.begin(), landed_.end(), id) != landed_.end())
        throw std::logic_error("finger " + std::to_string(id) + " lands this frame; lift it in a later one");
    if (position) c->position = *position;
    c->state = state;
}

void ScriptedInput::Release(int id) { End(id, nullptr, PointerContact::State::Lifted); }
void ScriptedInput::Release(int id, Vector2 position) { End(id, &position, PointerContact::State::Lifted); }
void ScriptedInput::Cancel(int id) { End(id, nullptr, PointerContact::State::Canceled); }

bool ScriptedInput::IsDown(int id) const {
    const PointerContact* c = Find(id);
    return c && c->state == PointerContact::State::Down;
}

void ScriptedInput::MoveMouse(Vector2 position) { state_.mousePosition = position; }

// Only the last value set before a Sample is reported.
void ScriptedInput::SetMouseButton(int button, bool down) {
    CheckButton(button);
    state_.mouseButtons[static_cast<size_t>(button)] = down;
}

void ScriptedInput::SetKey(KeyCode key, bool down) { state_.keys[static_cast<size_t>(key)] = down; }

void ScriptedInput::Sample(InputSnapshot& snapshot) {
    snapshot.contacts.assign(state_.contacts.begin(), state_.contacts.end());
    snapshot.mousePosition = state_.mousePosition;
    snapshot.mouseButtons = state_.mouseButtons;
    snapshot.keys = state_.keys;
    landed_.clear();
    // Runs after the copy, so a lift is reported exactly once and its id can then be pressed
    // again.
    std::erase_if(state_.contacts, [](const PointerContact& c) { return c.state != PointerContact::State::Down; });
}

} // namespace ember
