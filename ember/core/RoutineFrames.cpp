/*
 * Recycles frames through one free list per size class, linking free frames through their own
 * memory. Allocate and Release derive the class from the size, so both must be given the same
 * size.
 */
#include "ember/core/RoutineFrames.h"

#include <array>
#include <new>

namespace ember {

namespace {

// A free frame's first bytes link it to the next free frame of its class.
struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, RoutineFrames::kClasses> heads{};
    std::size_t count = 0;
};

FreeLists& Lists() {
    static FreeLists lists;
    return lists;
}

} // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    // Rounds up to whole granules: 100 bytes give class 2, a block of 128. Size 0 gives class 0
    // and goes to the heap.
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) return ::operator new(size);
    FreeLists& lists = Lists();
    if (FreeFrame* frame = lists.heads[cls - 1]) {
        lists.heads[cls - 1] = frame->next;
        --lists.count;
        return frame;
    }
    // Allocates the full class size, so that a later frame of the same class fits.
    return ::operator new(cls* kGranule);
}

void RoutineFrames::Release(void* frame, std::size_t size) noexcept {
    const std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(frame);
        return;
    }
    FreeLists& lists = Lists();
    // The old head is read into the new link before the head is replaced.
    lists.heads[cls - 1] = new (frame) FreeFrame{lists.heads[cls - 1]};
    ++lists.count;
}

std::size_t RoutineFrames::FreeCount() { return Lists().count; }

} // namespace ember
