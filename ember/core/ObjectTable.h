// ObjectTable: the slots behind every Ref. An object takes a slot when it is created and frees it when it is
// deleted; the slot's generation then moves on, so every Ref to the old object reads as null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember {

class Object;

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
};

class ObjectTable {
public:
    static ObjectHandle Add(Object* object);
    static void Remove(ObjectHandle handle);
    static size_t LiveCount() { return slots_.size() - freeSlots_.size(); }
    static Object* Get(ObjectHandle handle) {
        if (handle.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    // Counts objects made and deleted: unchanged, every object there was is still there and no other is new.
    static uint64_t changes() { return changes_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised, so usable from any static constructor and gone only after every other static; read
    // inline because every Ref dereference goes through here.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeSlots_;
    static inline uint64_t changes_ = 0;
};

} // namespace ember
