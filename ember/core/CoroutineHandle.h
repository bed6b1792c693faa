// CoroutineHandle: names a running routine so it can be stopped; stays harmless after the routine ended.
#pragma once

#include <cstdint>

namespace ember {

struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

} // namespace ember
