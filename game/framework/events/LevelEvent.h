// LevelEvent: one of the level channel's ordered handler lists. Subscribing appends (the same handler may be
// there twice and then runs twice); unsubscribing removes the most recently appended equal handler. A raise
// works on the list as it was when the raise began: changes made by handlers count from the next raise.
// Handlers whose target object has been destroyed (as on a scene reload) are skipped and dropped.
#pragma once

#include "ember/platform/AtomicSharedPtr.h"
#include "game/framework/events/Delegate.h"

#include <memory>
#include <vector>

namespace Orvane::Core {

class LevelEvent {
public:
    using Handler = Delegate<>;
    using List = std::vector<Handler>;

    template <class T> void Subscribe(T* target, void (T::*method)()) { Subscribe(Handler(target, method)); }
    template <class T> void Unsubscribe(T* target, void (T::*method)()) { Unsubscribe(Handler(target, method)); }
    void Subscribe(const Handler& handler);
    void Unsubscribe(const Handler& handler);

    // Handlers in subscription order; an exception from one stops the raise and reaches the raiser.
    void Raise();
    size_t Count() const;
    void Clear();

private:
    template <class Change> void Replace(Change change);

    ember::AtomicSharedPtr<const List> handlers_{std::make_shared<const List>()};
};

} // namespace Orvane::Core
