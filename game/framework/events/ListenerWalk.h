// ListenerWalk: the raise order both event kinds share: from the last registered listener down to the first.
// Responses may register and unregister listeners meanwhile: the walk visits those registered when it began,
// each at most once, skipping any no longer registered at its turn; one registered during the walk is first
// called by the next raise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class List, class Call> void ListenerWalk(const List& listeners, Call call) {
    // One kept buffer per listener kind, so a raise allocates nothing once warm; a raise inside a response
    // walks its own part past its caller's and trims it off again.
    static List pending;
    const size_t start = pending.size();
    pending.insert(pending.end(), listeners.begin(), listeners.end());
    struct Trim {
        List& list;
        size_t start;
        ~Trim() { list.erase(list.begin() + static_cast<std::ptrdiff_t>(start), list.end()); }
    } trim{pending, start};
    for (size_t i = pending.size(); i-- > start;) {
        const auto listener = pending[i];
        if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) call(listener);
    }
}
