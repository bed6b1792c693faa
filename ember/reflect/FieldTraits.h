// FieldTraits<T>: how a value of type T is named, told to a FieldVisitor and remapped. Specialised for numbers,
// text, enums, math types, lists, plain records and shared plain records; core adds references. FieldCodecFor<T> wraps
// the traits into the type-erased codec that a FieldInfo carries.
#pragma once

#include "ember/math/Color.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/reflect/EnumNames.h"
#include "ember/reflect/FieldCodec.h"
#include "ember/reflect/FieldVisitor.h"
#include "ember/reflect/ObjectRemap.h"
#include "ember/reflect/TypeInfo.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ember {

// May stay incomplete here: std::is_base_of needs only the derived type complete, and the codec
// merely passes Object pointers on.
class Object;

// Declared but not defined, so a field of an unsupported type fails to compile. Enable gives the
// enum specialisation a place for its condition.
template <class T, class Enable = void> struct FieldTraits;

// Named ahead because the definitions are circular: ListOf asks for its entries' codec, and that
// codec visits through FieldTraits, which in turn creates a ListOf.
template <class T> class FieldCodecFor;

namespace detail {
// "a::b::Name" to "Name": content names types without their namespaces.
std::string ShortTypeName(const char* qualified);
std::vector<FieldVisitor::Member> RecordMembers(const TypeInfo& type, void* record);
void RemapRecordFields(const TypeInfo& type, void* record, const ObjectRemap& remap);

// Type-erased view of a vector owned by the caller. It holds a reference, so it must not outlive
// the Visit call that makes it. T cannot be bool, as std::vector<bool> has no elements whose
// address can be taken.
template <class T> class ListOf final : public FieldVisitor::List {
public:
    explicit ListOf(std::vector<T>& list) : list_(list) {}
    const FieldCodec& EntryCodec() const override { return FieldCodecFor<T>::Instance(); }
    size_t Size() const override { return list_.size(); }
    // The index is not checked and must be below Size(). Replace makes pointers from earlier calls
    // invalid.
    void* At(size_t index) override { return &list_[index]; }
    // With count 3, fill runs for indices 0, 1 and 2 on default-constructed entries; with count 0
    // the list ends up empty. Should fill throw, the old entries are still in place, since the
    // move comes last.
    void Replace(size_t count, const std::function<void(void*, size_t)>& fill) override {
        std::vector<T> items(count);
        for (size_t i = 0; i < count; ++i) fill(&items[i], i);
        list_ = std::move(items);
    }

private:
    std::vector<T>& list_;
};

// A plain record, or a shared one when Holder is a shared pointer to it.
template <class T, class Holder> class RecordOf final : public FieldVisitor::Record {
public:
    explicit RecordOf(Holder& holder) : holder_(holder) {}
    std::string Expected() const override { return "an object of " + T::StaticType().Name() + " fields"; }
    std::string Unknown() const override { return "unknown field of " + T::StaticType().Name(); }
    void* Get() override {
        if constexpr (std::is_same_v<Holder, T>)
            return &holder_;
        else
            return holder_.get();
    }
    // Takes the record as a parameter instead of reading holder_, so that fill can list the
    // members of the fresh record while the holder still has the old one.
    std::vector<FieldVisitor::Member> MembersOf(void* record) const override {
        return RecordMembers(T::StaticType(), record);
    }
    // The fresh record starts from T's defaults, so a member that fill does not set gets its
    // default and not its previous value. If fill throws, the holder is unchanged.
    void Replace(const std::function<void(void*)>& fill) override {
        if constexpr (std::is_same_v<Holder, T>) {
            T fresh{};
            fill(&fresh);
            holder_ = std::move(fresh);
        } else {
            // A new allocation, not a change in place: other owners of the old record go on seeing
            // their old values.
            auto fresh = std::make_shared<T>();
            fill(fresh.get());
            holder_ = std::move(fresh);
        }
    }

private:
    Holder& holder_;
};
} // namespace detail

// A flag refers to no object, so its Remap has nothing to redirect; the same holds for the
// numbers, text, math types and enums below.
template <> struct FieldTraits<bool> {
    static std::string Name() { return "bool"; }
    static void Visit(bool& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(bool&, const ObjectRemap&) {}
};

template <> struct FieldTraits<int> {
    static std::string Name() { return "int"; }
    static void Visit(int& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(int&, const ObjectRemap&) {}
};

template <> struct FieldTraits<float> {
    static std::string Name() { return "float"; }
    static void Visit(float& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(float&, const ObjectRemap&) {}
};

template <> struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Visit(std::string& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(std::string&, const ObjectRemap&) {}
};

template <> struct FieldTraits<Vector2> {
    static std::string Name() { return "Vector2"; }
    static void Visit(Vector2& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(Vector2&, const ObjectRemap&) {}
};

template <> struct FieldTraits<Vector3> {
    static std::string Name() { return "Vector3"; }
    static void Visit(Vector3& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(Vector3&, const ObjectRemap&) {}
};

// Authored as euler angles in degrees, [x, y, z].
template <> struct FieldTraits<Quaternion> {
    static std::string Name() { return "Quaternion"; }
    static void Visit(Quaternion& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(Quaternion&, const ObjectRemap&) {}
};

// Authored as [r, g, b] or [r, g, b, a] in 0..1, or as "#rrggbb" / "#rrggbbaa".
template <> struct FieldTraits<Color> {
    static std::string Name() { return "Color"; }
    static void Visit(Color& v, FieldVisitor& visitor) { visitor.Value(v); }
    static void Remap(Color&, const ObjectRemap&) {}
};

// Applies to every enum type, but Name, Visit and the codec's Choices compile only where
// EnumNames<E> supplies typeName and names.
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return detail::ShortTypeName(EnumNames<E>::typeName); }
    static void Visit(E& v, FieldVisitor& visitor) {
        // Built on the first visit and kept for each enum type, so the span handed to the visitor
        // stays valid after the call returns.
        static const std::vector<FieldVisitor::Choice> choices = [] {
            std::vector<FieldVisitor::Choice> all;
            for (const auto& n : EnumNames<E>::names) all.push_back({n.name, static_cast<int>(n.value)});
            return all;
        }();
        // The visitor works on an int copy because it does not know E. The copy is written back
        // after reading visits too, so an enum's values must fit in an int. If the visitor throws,
        // v keeps its value.
        int value = static_cast<int>(v);
        visitor.Enum(value, Name(), choices);
        v = static_cast<E>(value);
    }
    static void Remap(E&, const ObjectRemap&) {}
};

template <class T> struct FieldTraits<std::vector<T>> {
    // Nests with the entry type: a vector of vectors of int is named "list of list of int".
    static std::string Name() { return "list of " + FieldTraits<T>::Name(); }
    static void Visit(std::vector<T>& v, FieldVisitor& visitor) {
        detail::ListOf<T> list(v);
        visitor.Items(list);
    }
    static void Remap(std::vector<T>& v, const ObjectRemap& remap) {
        for (T& item : v) FieldTraits<T>::Remap(item, remap);
    }
    // Exists only when the entry type has an IsUnset of its own, which is how the codec detects
    // it. One unset entry among three makes the whole list unset, but an empty list has no such
    // entry and gives false.
    static bool IsUnset(const std::vector<T>& v) requires requires(const T& item) { FieldTraits<T>::IsUnset(item); }
    {
        for (const T& item : v)
            if (FieldTraits<T>::IsUnset(item)) return true;
        return false;
    }
};

// Plain records (not objects) that describe their own fields: authored as a JSON object of those fields.
template <class T>
concept ReflectedRecord = !std::is_base_of_v<Object, T> && requires {
    T::StaticType();
};

template <ReflectedRecord T> struct FieldTraits<T> {
    static std::string Name() { return T::StaticType().Name(); }
    static void Visit(T& v, FieldVisitor& visitor) {
        detail::RecordOf<T, T> record(v);
        visitor.Fields(record);
    }
    // Goes through the type's registered fields, so nested lists and records are remapped in turn
    // by their own codecs.
    static void Remap(T& v, const ObjectRemap& remap) { detail::RemapRecordFields(T::StaticType(), &v, remap); }
};

// A record owned through a shared pointer, so that holders can hand it on without copying: authored like the record
// itself. A clone gets a record of its own, never the original's.
template <ReflectedRecord T> struct FieldTraits<std::shared_ptr<T>> {
    static std::string Name() { return T::StaticType().Name(); }
    static void Visit(std::shared_ptr<T>& v, FieldVisitor& visitor) {
        detail::RecordOf<T, std::shared_ptr<T>> record(v);
        visitor.Fields(record);
    }
    // Changes the pointed-to record itself, which each holder sees. A clone therefore needs its
    // own record from Copy first, or remapping it would redirect the original's references.
    static void Remap(std::shared_ptr<T>& v, const ObjectRemap& remap) {
        if (v) FieldTraits<T>::Remap(*v, remap);
    }
    // The codec picks this over plain assignment, which would only share the pointer. An empty
    // source empties the destination.
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src) {
        dst = src ? std::make_shared<T>(*src) : nullptr;
    }
};

// Each void pointer passed in must address a T; the casts check nothing.
template <class T> class FieldCodecFor final : public FieldCodec {
public:
    // One instance per type, created on first use, so that fields can keep a plain pointer to it
    // and nobody has to own it.
    static const FieldCodec& Instance() {
        static const FieldCodecFor codec;
        return codec;
    }
    std::string TypeName() const override { return FieldTraits<T>::Name(); }
    void Copy(void* dst, const void* src) const override {
        // Chosen at compile time: traits that define Copy are used, and other types fall back to
        // their assignment operator.
        if constexpr (requires(T & d, const T& s) { FieldTraits<T>::Copy(d, s); })
            FieldTraits<T>::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src));
        else
            *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
    void Remap(void* field, const ObjectRemap& remap) const override {
        FieldTraits<T>::Remap(*static_cast<T*>(field), remap);
    }
    void Visit(void* field, FieldVisitor& visitor) const override {
        FieldTraits<T>::Visit(*static_cast<T*>(field), visitor);
    }
    // Types whose traits have no IsUnset always count as set, so an int of 0 or an empty string is
    // not reported.
    bool IsUnset(const void* field) const override {
        if constexpr (requires(const T& v) { FieldTraits<T>::IsUnset(v); })
            return FieldTraits<T>::IsUnset(*static_cast<const T*>(field));
        else
            return false;
    }
    // Null both for types whose traits define no Referenced, such as the ones in this header, and
    // wherever those traits return null.
    const Object* Referenced(const void* field) const override {
        if constexpr (requires(const T& v) { FieldTraits<T>::Referenced(v); })
            return FieldTraits<T>::Referenced(*static_cast<const T*>(field));
        else
            return nullptr;
    }
    // Empty for anything but an enum itself; a list of enums gives no names either.
    std::vector<std::string> Choices() const override {
        std::vector<std::string> names;
        if constexpr (std::is_enum_v<T>)
            for (const auto& n : EnumNames<T>::names) names.emplace_back(n.name);
        return names;
    }
};

} // namespace ember
