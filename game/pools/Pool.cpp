/*
 * Runs the ring buffer behind a pool's idle copies: entries start at head_, run for count_ slots
 * and wrap at the end of items_.
 */
#include "game/pools/Pool.h"

Pool::IdleQueue::IdleQueue() {
    // Counting starts at 1, which leaves 0 free to mean that a copy is in no queue.
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

void Pool::IdleQueue::Enqueue(ember::Ref<Poolable> copy) {
    if (count_ == items_.size()) {
        // Full: unroll into a larger ring, oldest first.
        std::vector<ember::Ref<Poolable>> grown;
        grown.reserve(items_.empty() ? 8 : items_.size() * 2);
        for (size_t i = 0; i < count_; ++i) grown.push_back(items_[(head_ + i) % items_.size()]);
        // Indexing wraps by size, so the spare capacity must become real, empty slots.
        grown.resize(grown.capacity());
        items_ = std::move(grown);
        head_ = 0;
    }
    items_[(head_ + count_) % items_.size()] = copy;
    ++count_;
}

// The queue must not be empty; TakeLiveCopy checks Count() before each call.
ember::Ref<Poolable> Pool::IdleQueue::Dequeue() {
    ember::Ref<Poolable> front = items_[head_];
    items_[head_] = nullptr;
    head_ = (head_ + 1) % items_.size();
    --count_;
    return front;
}
