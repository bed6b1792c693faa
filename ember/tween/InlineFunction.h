// InlineFunction<R(Args...)>: a call-back held inside the object itself, never on the heap, so recycled tweens
// take new call-backs without allocating. A callable larger than the buffer is a compile error, not a silent
// allocation.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace ember {

template <class Signature, size_t Capacity = 48> class InlineFunction;

template <class R, class... Args, size_t Capacity> class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, F&, Args...>)
        InlineFunction(F&& f) {
        Assign(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> &&
             std::is_invocable_r_v<R, F&, Args...>) InlineFunction&
    operator=(F&& f) {
        Reset();
        Assign(std::forward<F>(f));
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) { return call_(buffer_, std::forward<Args>(args)...); }

    void Reset() {
        if (destroy_) destroy_(buffer_);
        call_ = nullptr;
        destroy_ = nullptr;
    }

private:
    template <class F> void Assign(F&& f) {
        using Fn = std::decay_t<F>;
        static_assert(sizeof(Fn) <= Capacity, "call-back too large for a tween: capture less, or capture a pointer");
        static_assert(alignof(Fn) <= alignof(std::max_align_t), "call-back over-aligned");
        ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
        call_ = [](void* p, Args... args) -> R { return (*static_cast<Fn*>(p))(std::forward<Args>(args)...); };
        if constexpr (!std::is_trivially_destructible_v<Fn>) destroy_ = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
    }

    // The call pointer first: a tween step reads it and the capture from one cache line.
    R (*call_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
    alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

} // namespace ember
