/*
 * Turns window events that arrive at any moment into one input state per frame. The Feed methods
 * append to pending_; Sample replays that queue in arrival order onto the snapshot, with KeyOf
 * naming the control an event concerns and Apply testing or performing the change. An event that
 * would change the same control twice in one frame stays queued, along with what follows it on
 * that control, for the next Sample.
 */
#include "ember/input/WindowInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ember {

namespace {

// Offsets that keep buttons and keyboard keys apart from fingers in one int space: button 1
// becomes 1048577. Finger ids must stay below 1 << 20 for this to hold.
constexpr int kButtonKeyBase = 1 << 20;
constexpr int kKeyboardKeyBase = 1 << 21;

bool Has(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// A contact already lifted or canceled does not match, so a new press with its id adds a fresh
// contact.
PointerContact* FindDown(InputSnapshot& snapshot, int id) {
    for (PointerContact& c : snapshot.contacts)
        if (c.id == id && c.state == PointerContact::State::Down) return &c;
    return nullptr;
}

} // namespace

void WindowInput::FeedPointer(int id, Vector2 position, bool down) {
    if (id < kMousePointer)
        throw std::invalid_argument("pointer id must be -1 (the mouse) or a finger id from 0, got " +
                                    std::to_string(id));
    pending_.push_back({Kind::Pointer, id, position, down});
}

void WindowInput::FeedMouseButton(int button, bool down) {
    if (button < 1 || button >= InputSnapshot::kMouseButtons)
        throw std::out_of_range("mouse button must be 1 or 2 (the left one comes with the pointer), got " +
                                std::to_string(button));
    pending_.push_back({Kind::Button, button, {}, down});
}

void WindowInput::FeedCancel(int id) { pending_.push_back({Kind::Cancel, id, {}, false}); }

void WindowInput::FeedKey(KeyCode key, bool down) { pending_.push_back({Kind::Key, static_cast<int>(key), {}, down}); }

int WindowInput::KeyOf(const Event& e) {
    if (e.kind == Kind::Button) return kButtonKeyBase + e.id;
    if (e.kind == Kind::Key) return kKeyboardKeyBase + e.id;
    return e.id == kMousePointer ? kMouseFinger : e.id;
}

// Returns whether the event changes a finger's, button's or key's up/down state; applies it only when `commit`.
bool WindowInput::Apply(const Event& e, InputSnapshot& snapshot, bool commit) {
    if (e.kind == Kind::Button || e.kind == Kind::Key) {
        bool& held = e.kind == Kind::Key ? snapshot.keys[static_cast<size_t>(e.id)]
                                         : snapshot.mouseButtons[static_cast<size_t>(e.id)];
        const bool changes = held != e.down;
        if (commit) held = e.down;
        return changes;
    }
    const int finger = KeyOf(e);
    PointerContact* contact = FindDown(snapshot, finger);
    if (e.kind == Kind::Cancel) {
        if (commit && contact) contact->state = PointerContact::State::Canceled;
        return contact != nullptr;
    }
    // A move of a held finger has down true and a contact present, so it changes nothing and
    // several can apply in one frame.
    const bool changes = (contact != nullptr) != e.down;
    if (!commit) return changes;
    if (e.id == kMousePointer) {
        snapshot.mousePosition = e.position;
        snapshot.mouseButtons[0] = e.down;
    }
    if (contact) {
        contact->position = e.position;
        if (!e.down) contact->state = PointerContact::State::Lifted;
    } else if (e.down) {
        snapshot.contacts.push_back({finger, e.position, PointerContact::State::Down});
    }
    return changes;
}

void WindowInput::Sample(InputSnapshot& snapshot) {
    // Last frame's lifts and cancels have been seen.
    std::erase_if(snapshot.contacts, [](const PointerContact& c) { return c.state != PointerContact::State::Down; });
    changedKeys_.clear();
    deferredKeys_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        const Event e = pending_[i];
        const int key = KeyOf(e);
        // Once one event of a key waits, its later ones wait too, even plain moves, or they would
        // overtake it. Press, lift, press of one finger fed together takes three Samples, leaving
        // two, one and then no events queued.
        const bool defer = Has(deferredKeys_, key) || (Has(changedKeys_, key) && Apply(e, snapshot, false));
        if (defer) {
            if (!Has(deferredKeys_, key)) deferredKeys_.push_back(key);
            // Compacts the queue in place; kept never passes i, so no unread event is overwritten.
            pending_[kept++] = e;
            continue;
        }
        if (Apply(e, snapshot, true)) changedKeys_.push_back(key);
    }
    pending_.resize(kept);
}

} // namespace ember
