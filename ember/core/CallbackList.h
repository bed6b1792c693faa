// CallbackList: the behaviours that get one frame call-back (Update, FixedUpdate, LateUpdate or OnGUI): those
// enabled on active objects whose type overrides it, in creation order, kept as they are enabled and disabled.
// A pass goes in that order and sees what the call-backs change as it goes, as a walk over every behaviour
// would: one enabled further on is called, one disabled before its turn is not, and one created during the
// pass waits for the next.
#pragma once

#include "ember/core/Behaviour.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ember {

class CallbackList {
public:
    void Insert(Behaviour& behaviour) {
        items_.insert(std::lower_bound(items_.begin(), items_.end(), behaviour.slot_, BySlot{}), &behaviour);
        ++changes_;
    }
    void Erase(Behaviour& behaviour) {
        const auto it = std::lower_bound(items_.begin(), items_.end(), behaviour.slot_, BySlot{});
        if (it != items_.end() && *it == &behaviour) items_.erase(it);
        ++changes_;
    }

    // Calls f on each behaviour whose place in the world's list is below end.
    template <class F> void ForEach(size_t end, F&& f) {
        for (size_t i = 0; i < items_.size();) {
            Behaviour& behaviour = *items_[i];
            const size_t slot = behaviour.slot_;
            if (slot >= end) return;
            const uint64_t before = changes_;
            f(behaviour);
            // The list changed under the call: go on after the slot just served.
            i = changes_ == before
                    ? i + 1
                    : static_cast<size_t>(std::upper_bound(items_.begin(), items_.end(), slot, BySlot{}) -
                                          items_.begin());
        }
    }

private:
    struct BySlot {
        bool operator()(const Behaviour* b, size_t slot) const { return b->slot_ < slot; }
        bool operator()(size_t slot, const Behaviour* b) const { return slot < b->slot_; }
    };
    std::vector<Behaviour*> items_;
    uint64_t changes_ = 0;
};

} // namespace ember
