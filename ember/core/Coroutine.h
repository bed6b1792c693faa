// Coroutine: the return type of a timed routine (a C++20 coroutine). A routine suspends with
//   co_await NextFrame{}; co_await WaitForEndOfFrame{}; co_await WaitForSeconds{s};
//   co_await WaitForSecondsRealtime{s}; co_await someCustomYieldInstruction (reference or pointer)
// and is driven by the World that Behaviour::StartCoroutine hands it to.
#pragma once

#include "ember/core/CustomYieldInstruction.h"
#include "ember/core/RoutineFrames.h"
#include "ember/core/RoutineWait.h"

#include <concepts>
#include <coroutine>
#include <exception>
#include <utility>

namespace ember {

// These four types only say what to wait for. They have no await methods of their own;
// promise_type::await_transform turns them into a WaitAwaiter, so they work only inside a
// Coroutine.
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};

// Sole owner of a coroutine frame: it can be moved but not copied, and destroys the frame unless
// Release has handed it over.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Carries a wait from the co_await to the promise, where whoever drives the routine can read
    // it after the suspension.
    struct WaitAwaiter {
        promise_type& promise;
        RoutineWait wait;
        // Suspends every time, so even a wait of 0 seconds returns control to the driver.
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept { promise.wait = wait; }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        // Frames come from RoutineFrames, and the sized delete hands back the same size that was
        // allocated.
        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Release(frame, size); }

        RoutineWait wait;
        std::exception_ptr exception;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        // The body doesn't run at creation; it starts at the first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end so the driver can still see that it finished and read
        // exception. The frame must then be destroyed explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Stored rather than rethrown, so resume() returns normally and the driver must look at
        // exception.
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {*this, {RoutineWait::Kind::NextFrame}}; }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {*this, {RoutineWait::Kind::EndOfFrame}}; }
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        // Takes a non-const reference, so a temporary, which could die before the wait ends,
        // doesn't compile.
        template <std::derived_from<CustomYieldInstruction> Y> WaitAwaiter await_transform(Y& instruction) {
            return Custom(&instruction);
        }
        template <std::derived_from<CustomYieldInstruction> Y> WaitAwaiter await_transform(Y* instruction) {
            return Custom(instruction);
        }

    private:
        WaitAwaiter Custom(CustomYieldInstruction* instruction);
    };

    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        // Without this test, a self-move would destroy the frame and keep a handle to it.
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (handle_) handle_.destroy();
    }

    // The scheduler takes the frame over; the Coroutine is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

} // namespace ember
