// SwipeEvent: the ordered subscribers to swipes. It starts with one subscriber that does nothing, so it is never
// empty when raised. Unsubscribing removes the most recent equal subscriber; a raise works on the list as it
// was when the raise began.
#pragma once

#include "game/framework/events/Delegate.h"
#include "game/movement/SwipeData.h"

#include <vector>

namespace Orvane::Game::Mechanics {

class SwipeEvent {
public:
    using Handler = Delegate<SwipeData>;

    SwipeEvent();
    template <class T> void Subscribe(T* target, void (T::*method)(SwipeData)) { Subscribe(Handler(target, method)); }
    template <class T> void Unsubscribe(T* target, void (T::*method)(SwipeData)) {
        Unsubscribe(Handler(target, method));
    }
    void Subscribe(const Handler& handler);
    void Unsubscribe(const Handler& handler);
    void Raise(const SwipeData& data) const;
    size_t Count() const { return handlers_.size(); }
    // Back to the one handler every event starts with.
    void Clear();

private:
    std::vector<Handler> handlers_;
};

} // namespace Orvane::Game::Mechanics
