// EventArgument: the one value that the named bus's argument channel hands on, kept like an untyped object: a
// listener takes it as its own type, a pointer also as a pointer to any public base, and text also from a C
// string. A null pointer, typed or not, is an empty argument. Anything else fails with InvalidCastError.
#pragma once

#include "ember/core/InvalidCastError.h"
#include "ember/core/NullReferenceError.h"

#include <any>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Orvane::Core {

class EventArgument {
public:
    EventArgument() = default;
    template <class U, class = std::enable_if_t<!std::is_same_v<std::decay_t<U>, EventArgument>>>
    EventArgument(U&& value) {
        using V = std::decay_t<U>;
        if constexpr (std::is_same_v<V, std::any>) {
            if (!std::any_cast<std::nullptr_t>(&value)) value_ = std::forward<U>(value);
        } else if constexpr (std::is_pointer_v<V>) {
            const V pointer = value;
            if (pointer == nullptr) return;
            value_ = pointer;
            // Only the language's own handler matching knows every base of a pointer's class.
            throwPointer_ = [](const std::any& held) { throw std::any_cast<V>(held); };
        } else if constexpr (!std::is_same_v<V, std::nullptr_t>) {
            value_ = V(std::forward<U>(value));
        }
    }

    bool IsEmpty() const { return !value_.has_value(); }

    template <class T> T As() const {
        if (!value_.has_value()) {
            if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::any>)
                return T{};
            else
                throw ember::NullReferenceError("the event argument is empty, but the listener takes a value");
        } else if constexpr (std::is_same_v<T, std::any>) {
            return value_;
        } else {
            if (const T* exact = std::any_cast<T>(&value_)) return *exact;
            if constexpr (std::is_pointer_v<T>) {
                if (throwPointer_) {
                    try {
                        throwPointer_(value_);
                    } catch (T converted) {
                        return converted;
                    } catch (...) {
                    }
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (const auto* text = std::any_cast<const char*>(&value_)) return *text;
                if (const auto* text = std::any_cast<char*>(&value_)) return *text;
            }
            throw ember::InvalidCastError(std::string("Specified cast is not valid: the event argument is a ") +
                                          value_.type().name() + ", the listener takes a " + typeid(T).name());
        }
    }

private:
    std::any value_;
    void (*throwPointer_)(const std::any&) = nullptr;
};

} // namespace Orvane::Core
