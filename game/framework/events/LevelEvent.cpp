/*
 * Holds the handlers as an unchanging list behind an atomic pointer. Changes build a new list and
 * swap it in, while raises and counts read whichever list is current.
 */
#include "game/framework/events/LevelEvent.h"

#include <algorithm>

namespace Orvane::Core {

// Copy, change, swap in; retried when another change got there first, so a raise in progress keeps the list
// it read.
template <class Change> void LevelEvent::Replace(Change change) {
    std::shared_ptr<const List> current = handlers_.Load();
    for (;;) {
        auto next = std::make_shared<List>(*current);
        // False means nothing to change, so the current list stays in place.
        if (!change(*next)) return;
        // The loop relies on a failed exchange refreshing current. The change may then run again
        // on a new copy, so it must touch nothing but the list it is given.
        if (handlers_.CompareExchangeWeak(current, std::shared_ptr<const List>(std::move(next)))) return;
    }
}

void LevelEvent::Subscribe(const Handler& handler) {
    Replace([&](List& list) {
        list.push_back(handler);
        return true;
    });
}

void LevelEvent::Unsubscribe(const Handler& handler) {
    Replace([&](List& list) {
        auto it = std::find(list.rbegin(), list.rend(), handler);
        if (it == list.rend()) return false;
        list.erase(std::next(it).base());
        return true;
    });
}

void LevelEvent::Raise() {
    // Holding the pointer keeps this list alive even if a handler replaces or clears the stored
    // one.
    const std::shared_ptr<const List> snapshot = handlers_.Load();
    bool anyDead = false;
    for (const Handler& handler : *snapshot) {
        if (!handler.IsAlive()) {
            anyDead = true;
            continue;
        }
        handler();
    }
    if (anyDead)
        Replace([](List& list) { return std::erase_if(list, [](const Handler& h) { return !h.IsAlive(); }) > 0; });
}

size_t LevelEvent::Count() const { return handlers_.Load()->size(); }

void LevelEvent::Clear() { handlers_.Store(std::make_shared<const List>()); }

} // namespace Orvane::Core
