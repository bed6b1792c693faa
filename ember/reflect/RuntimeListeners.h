// RuntimeListeners<Args...>: call-backs that code adds to a response list while the game runs. Each call-back
// has an id for removal; one removed or added during a call round is skipped or waits for the next round.
// A copy starts empty: run-time additions belong to the code that made them, never to a clone.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace ember {

template <class... Args> class RuntimeListeners {
public:
    using Callback = std::function<void(Args...)>;

    RuntimeListeners() = default;
    RuntimeListeners(const RuntimeListeners&) {}
    RuntimeListeners& operator=(const RuntimeListeners&) { return *this; }

    int Add(Callback callback) {
        entries_.push_back({nextId_, std::move(callback)});
        return nextId_++;
    }
    void Remove(int id) {
        for (auto& entry : entries_)
            if (entry.id == id) entry.callback = nullptr;
        Compact();
    }
    void Clear() {
        for (auto& entry : entries_) entry.callback = nullptr;
        Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& entry : entries_) n += entry.callback ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++invoking_;
        struct Done {
            RuntimeListeners& self;
            ~Done() {
                --self.invoking_;
                self.Compact();
            }
        } done{*this};
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Copied so that a call-back which removes itself does not destroy what is running.
            if (Callback callback = entries_[i].callback) callback(args...);
        }
    }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    void Compact() {
        if (invoking_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int invoking_ = 0;
};

} // namespace ember
