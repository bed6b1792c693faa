// Ref<T>: a weak reference to an engine object: an index and a generation into the object table. It reads as
// null once its object is gone, and using a null Ref throws NullReferenceError, so a missing reference fails
// where it is used and never touches freed memory.
#pragma once

#include "ember/core/NullReferenceError.h"
#include "ember/core/Object.h"
#include "ember/reflect/FieldTraits.h"

#include <cstddef>
#include <type_traits>

namespace ember {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->Handle() : ObjectHandle{}) {}
    Ref(T& object) : handle_(static_cast<const Object&>(object).Handle()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.Handle()) {}

    // Null when the object is gone: the one test every user of a reference makes.
    T* Get() const { return static_cast<T*>(ObjectTable::Get(handle_)); }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U> bool operator==(const Ref<U>& other) const {
        const Object* a = Get();
        const Object* b = other.Get();
        return a == b;
    }
    bool operator==(const T* other) const { return Get() == other; }

    ObjectHandle Handle() const { return handle_; }

private:
    T& Deref() const {
        T* object = Get();
        if (!object)
            throw NullReferenceError("Object reference not set: the " + T::StaticType().Name() +
                                     " is missing or destroyed");
        return *object;
    }

    ObjectHandle handle_;
};

// The checked downcast: null when the object is gone or not a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) { return Ref<T>(dynamic_cast<T*>(ref.Get())); }

namespace detail {
template <class T> class RefField final : public FieldVisitor::Reference {
public:
    explicit RefField(Ref<T>& ref) : ref_(ref) {}
    const TypeInfo& Target() const override { return T::StaticType(); }
    Object* Get() const override { return ref_.Get(); }
    void Set(Object* object) override { ref_ = Ref<T>(dynamic_cast<T*>(object)); }

private:
    Ref<T>& ref_;
};
} // namespace detail

template <class T> struct FieldTraits<Ref<T>> {
    static std::string Name() { return "reference to " + T::StaticType().Name(); }
    static void Visit(Ref<T>& v, FieldVisitor& visitor) {
        detail::RefField<T> reference(v);
        visitor.Refers(reference);
    }
    static void Remap(Ref<T>& v, const ObjectRemap& remap) {
        if (Object* original = v.Get()) v = Ref<T>(dynamic_cast<T*>(remap.Map(original)));
    }
    static bool IsUnset(const Ref<T>& v) { return v.Get() == nullptr; }
    static const Object* Referenced(const Ref<T>& v) { return v.Get(); }
};

} // namespace ember
