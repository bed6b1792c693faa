/*
 * Reports a broken invariant on stderr and ends the process.
 */
#include "ember/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace ember::detail {

void AssertFailed(const char* condition, const char* why, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken invariant: %s (%s)\n", file, line, condition, why);
    // abort() need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

} // namespace ember::detail
