// ListenerWalk: the raise order both event kinds share: from the last position down to 0, reading the list
// afresh at each step. When responses have removed listeners so that the next position lies past the end,
// the walk goes on from the last position that still exists.
#pragma once

#include <cstddef>
#include <vector>

template <class List, class Call> void ListenerWalk(const List& listeners, Call call) {
    for (size_t i = listeners.size(); i-- > 0;) {
        if (i >= listeners.size()) {
            if (listeners.empty()) return;
            i = listeners.size() - 1;
        }
        call(listeners[i]);
    }
}
