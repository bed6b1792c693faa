// EMBER_ASSERT(condition, why): an invariant of our own code. A broken one is our bug, not the player's nor the
// content's, so nothing catches it: the process stops at once, naming the place, the condition and why it must
// hold, where a debugger or a sanitizer shows the state that broke it. On in every build but Release
// (EMBER_ASSERTS=0), where the condition is not even evaluated.
#pragma once

namespace ember::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* why, const char* file, int line);
} // namespace ember::detail

#if EMBER_ASSERTS
#define EMBER_ASSERT(condition, why)                                                                                   \
    ((condition) ? static_cast<void>(0) : ::ember::detail::AssertFailed(#condition, why, __FILE__, __LINE__))
#else
#define EMBER_ASSERT(condition, why) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
