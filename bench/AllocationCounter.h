// AllocationCounter: counts heap allocations through a replaced global operator new, so a benchmark can show
// that its measured loop allocates nothing once warm.
#pragma once

#include <atomic>
#include <cstdint>

class AllocationCounter {
public:
    static uint64_t Count() { return count_.load(std::memory_order_relaxed); }
    static void Add() { count_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<uint64_t> count_{0};
};
