/*
 * Builds the waits that need a clock or a caller's object.
 */
#include "ember/core/Coroutine.h"

#include "ember/core/Time.h"

namespace ember {

// Stores a deadline, not a duration: waiting 1.5 seconds at time 10 gives 11.5.
Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
    return {*this, {RoutineWait::Kind::Seconds, Time::timeAsDouble() + w.seconds}};
}

Coroutine::WaitAwaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return {*this, {RoutineWait::Kind::SecondsRealtime, Time::realtimeSinceStartupAsDouble() + w.seconds}};
}

// Keeps only the pointer, so the instruction must outlive the wait.
Coroutine::WaitAwaiter Coroutine::promise_type::Custom(CustomYieldInstruction* instruction) {
    return {*this, {RoutineWait::Kind::Custom, 0, instruction}};
}

} // namespace ember
