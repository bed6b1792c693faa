/*
 * Keeps swipe handlers in the order they subscribed and calls those still alive in that order.
 */
#include "game/movement/SwipeEvent.h"

#include <algorithm>

namespace Orvane::Game::Mechanics {

namespace {
void Ignore(SwipeData) {}
} // namespace

SwipeEvent::SwipeEvent() { Clear(); }

void SwipeEvent::Clear() { handlers_.assign(1, Handler(&Ignore)); }

void SwipeEvent::Subscribe(const Handler& handler) { handlers_.push_back(handler); }

void SwipeEvent::Unsubscribe(const Handler& handler) {
    auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    // The base() of a reverse iterator points one element past its match, so the iterator is
    // advanced first to erase the match itself.
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
}

void SwipeEvent::Raise(const SwipeData& data) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot)
        if (h.IsAlive()) h(data);
}

} // namespace Orvane::Game::Mechanics
