// RoutineFrames: where timed routines keep their frames. A routine's frame goes back to a free list of its size
// class when the routine ends, and the next routine of that class takes it, so starting routines in steady play
// allocates nothing. Frames above the largest class come from the heap each time. One thread, like the frame.
#pragma once

#include <cstddef>

namespace ember {

class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Release(void* frame, std::size_t size) noexcept;
    // Free frames kept for reuse, over every class.
    static std::size_t FreeCount();

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32; // frames up to 2 KB are kept
};

} // namespace ember
