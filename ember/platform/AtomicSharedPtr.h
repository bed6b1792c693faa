// AtomicSharedPtr<T>: a shared pointer that is read and replaced atomically: std::atomic<std::shared_ptr<T>> where
// the standard library has it, the shared_ptr atomic functions where it does not (the browser's libc++). Its own
// type, since the standard lets no program add the missing specialisation to std::atomic itself.
#pragma once

#include <atomic>
#include <memory>
#include <version>

namespace ember {

template <class T> class AtomicSharedPtr {
public:
    explicit AtomicSharedPtr(std::shared_ptr<T> value) : value_(std::move(value)) {}
    AtomicSharedPtr(const AtomicSharedPtr&) = delete;
    AtomicSharedPtr& operator=(const AtomicSharedPtr&) = delete;

#if defined(__cpp_lib_atomic_shared_ptr)
    std::shared_ptr<T> Load() const { return value_.load(); }
    void Store(std::shared_ptr<T> desired) { value_.store(std::move(desired)); }
    // As std::atomic's: on failure `expected` becomes the current value.
    bool CompareExchangeWeak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return value_.compare_exchange_weak(expected, std::move(desired));
    }

private:
    std::atomic<std::shared_ptr<T>> value_;
#else
    std::shared_ptr<T> Load() const { return std::atomic_load(&value_); }
    void Store(std::shared_ptr<T> desired) { std::atomic_store(&value_, std::move(desired)); }
    bool CompareExchangeWeak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&value_, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> value_;
#endif
};

} // namespace ember
