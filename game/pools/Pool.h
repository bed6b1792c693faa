// Pool: one typed pool: the template copies are cloned from, the idle copies in first-in first-out order, and
// how many copies an empty pool grows by. The queue is a ring over kept storage, so taking and giving back
// allocate nothing; each copy carries the serial of the queue it idles in (Poolable marks it), so the membership test
// is one compare.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"

#include <cstdint>
#include <vector>

class Poolable;

class Pool {
public:
    class IdleQueue {
    public:
        IdleQueue();
        void Enqueue(ember::Ref<Poolable> copy);
        ember::Ref<Poolable> Dequeue();
        uint64_t Serial() const { return serial_; }
        int Count() const { return static_cast<int>(count_); }
        ember::Ref<Poolable> Peek(int i) const { return items_[(head_ + i) % items_.size()]; }

    private:
        std::vector<ember::Ref<Poolable>> items_;
        uint64_t serial_;
        size_t head_ = 0;
        size_t count_ = 0;
    };

    Pool(ember::Ref<ember::GameObject> referencePrefab, IdleQueue queue, int expandCount)
        : referencePrefab_(referencePrefab), queue_(std::move(queue)), expandCount_(expandCount) {}

    ember::Ref<ember::GameObject> ReferencePrefab() const { return referencePrefab_; }
    IdleQueue& Queue() { return queue_; }
    const IdleQueue& Queue() const { return queue_; }
    int ExpandCount() const { return expandCount_; }

private:
    ember::Ref<ember::GameObject> referencePrefab_;
    IdleQueue queue_;
    int expandCount_;
};
