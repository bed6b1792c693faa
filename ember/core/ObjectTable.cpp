#include "ember/core/ObjectTable.h"

#include "ember/core/ProcessState.h"

#include <string>

namespace ember {

namespace {
// Objects outlive no world: one left over is a world or an asset that was never destroyed.
const bool registered =
    ProcessState::Register({"objects", nullptr, [] { return std::to_string(ObjectTable::LiveCount()) + " live"; }});
} // namespace

ObjectHandle ObjectTable::Add(Object* object) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    ++changes_;
    return {index, slots_[index].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    if (handle.index >= slots_.size() || slots_[handle.index].generation != handle.generation) return;
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(handle.index);
    ++changes_;
}

} // namespace ember
