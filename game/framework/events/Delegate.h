// Delegate<Args...>: a handler that is a target object with one of its methods, or a plain function. Two
// delegates are equal when target and method are, so the same handler can be found again to unsubscribe.
// A delegate whose target engine object was destroyed reads as dead and is never called.
#pragma once

#include "ember/core/Object.h"
#include "ember/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeindex>

template <class... Args> class Delegate {
public:
    template <class T>
    Delegate(T* target, void (T::*method)(Args...))
        : target_(target), type_(typeid(T)), call_([target, method](Args... args) { (target->*method)(args...); }) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<ember::Object, T>) object_ = ember::Ref<ember::Object>(target);
        tracksObject_ = std::is_base_of_v<ember::Object, T>;
    }

    explicit Delegate(void (*function)(Args...))
        : target_(nullptr), type_(typeid(void)), call_([function](Args... args) { function(args...); }) {
        std::memcpy(methodBytes_.data(), &function, sizeof(function));
    }

    bool operator==(const Delegate& other) const {
        return target_ == other.target_ && type_ == other.type_ && methodBytes_ == other.methodBytes_;
    }

    // False once the target engine object is gone.
    bool IsAlive() const { return !tracksObject_ || object_ != nullptr; }
    const void* Target() const { return target_; }
    void operator()(Args... args) const { call_(args...); }

private:
    const void* target_;
    std::type_index type_;
    std::array<unsigned char, 16> methodBytes_{};
    ember::Ref<ember::Object> object_;
    bool tracksObject_ = false;
    std::function<void(Args...)> call_;
};
