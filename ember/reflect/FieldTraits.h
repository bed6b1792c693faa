// FieldTraits<T>: how a value of type T is named, read, written and remapped. Specialised for numbers, text,
// enums, math types, lists, plain records and shared plain records; core adds references. FieldCodecFor<T> wraps the
// traits into the type-erased codec that a FieldInfo carries.
#pragma once

#include "ember/math/Color.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/EnumNames.h"
#include "ember/reflect/FieldCodec.h"
#include "ember/reflect/ObjectRemap.h"
#include "ember/reflect/ReadContext.h"
#include "ember/reflect/TypeInfo.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ember {

class Object;

template <class T, class Enable = void> struct FieldTraits;

namespace detail {
// "a::b::Name" to "Name": content names types without their namespaces.
std::string ShortTypeName(const char* qualified);
[[noreturn]] void ThrowWrongKind(const std::string& expected, const nlohmann::json& got);
float ReadNumber(const nlohmann::json& value);
void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context);
nlohmann::json WriteRecordFields(const TypeInfo& type, const void* record);
void RemapRecordFields(const TypeInfo& type, void* record, const ObjectRemap& remap);
} // namespace detail

template <> struct FieldTraits<bool> {
    static std::string Name() { return "bool"; }
    static void Read(bool& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_boolean()) detail::ThrowWrongKind("true or false", j);
        v = j.get<bool>();
    }
    static nlohmann::json Write(const bool& v) { return v; }
    static void Remap(bool&, const ObjectRemap&) {}
};

template <> struct FieldTraits<int> {
    static std::string Name() { return "int"; }
    static void Read(int& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_number_integer()) detail::ThrowWrongKind("a whole number", j);
        const auto n = j.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) throw ContentError("whole number out of the 32-bit range");
        v = static_cast<int>(n);
    }
    static nlohmann::json Write(const int& v) { return v; }
    static void Remap(int&, const ObjectRemap&) {}
};

template <> struct FieldTraits<float> {
    static std::string Name() { return "float"; }
    static void Read(float& v, const nlohmann::json& j, ReadContext&) { v = detail::ReadNumber(j); }
    static nlohmann::json Write(const float& v) { return v; }
    static void Remap(float&, const ObjectRemap&) {}
};

template <> struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static void Read(std::string& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_string()) detail::ThrowWrongKind("a text", j);
        v = j.get<std::string>();
    }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Remap(std::string&, const ObjectRemap&) {}
};

template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Name() { return detail::ShortTypeName(EnumNames<E>::typeName); }
    static void Read(E& v, const nlohmann::json& j, ReadContext&) {
        if (!j.is_string()) detail::ThrowWrongKind("a name of " + Name(), j);
        const auto& names = EnumNames<E>::names;
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < std::size(names); ++i)
            if (s == names[i].name) {
                v = names[i].value;
                return;
            }
        std::string all;
        for (const auto& n : names) all += (all.empty() ? "" : ", ") + std::string(n.name);
        throw ContentError("unknown " + Name() + " \"" + s + "\" (expected one of: " + all + ")");
    }
    static nlohmann::json Write(const E& v) {
        for (const auto& n : EnumNames<E>::names)
            if (n.value == v) return n.name;
        return static_cast<int>(v);
    }
    static void Remap(E&, const ObjectRemap&) {}
};

template <> struct FieldTraits<Vector2> {
    static std::string Name() { return "Vector2"; }
    static void Read(Vector2& v, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Vector2& v) { return {v.x, v.y}; }
    static void Remap(Vector2&, const ObjectRemap&) {}
};

template <> struct FieldTraits<Vector3> {
    static std::string Name() { return "Vector3"; }
    static void Read(Vector3& v, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Vector3& v) { return {v.x, v.y, v.z}; }
    static void Remap(Vector3&, const ObjectRemap&) {}
};

// Authored as euler angles in degrees, [x, y, z].
template <> struct FieldTraits<Quaternion> {
    static std::string Name() { return "Quaternion"; }
    static void Read(Quaternion& v, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Quaternion& v);
    static void Remap(Quaternion&, const ObjectRemap&) {}
};

// Authored as [r, g, b] or [r, g, b, a] in 0..1, or as "#rrggbb" / "#rrggbbaa".
template <> struct FieldTraits<Color> {
    static std::string Name() { return "Color"; }
    static void Read(Color& v, const nlohmann::json& j, ReadContext&);
    static nlohmann::json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
    static void Remap(Color&, const ObjectRemap&) {}
};

template <class T> struct FieldTraits<std::vector<T>> {
    static std::string Name() { return "list of " + FieldTraits<T>::Name(); }
    static void Read(std::vector<T>& v, const nlohmann::json& j, ReadContext& context) {
        if (!j.is_array()) detail::ThrowWrongKind("a list", j);
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::Read(items[i], j[i], context);
            } catch (ContentError& e) {
                e.PrependIndex(i);
                throw;
            }
        }
        v = std::move(items);
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& item : v) a.push_back(FieldTraits<T>::Write(item));
        return a;
    }
    static void Remap(std::vector<T>& v, const ObjectRemap& remap) {
        for (T& item : v) FieldTraits<T>::Remap(item, remap);
    }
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
    static void Read(T& v, const nlohmann::json& j, ReadContext& context) {
        T fresh{};
        detail::ReadRecordFields(T::StaticType(), &fresh, j, context);
        v = std::move(fresh);
    }
    static nlohmann::json Write(const T& v) { return detail::WriteRecordFields(T::StaticType(), &v); }
    static void Remap(T& v, const ObjectRemap& remap) { detail::RemapRecordFields(T::StaticType(), &v, remap); }
};

// A record owned through a shared pointer, so that holders can hand it on without copying: authored like the record
// itself. A clone gets a record of its own, never the original's.
template <ReflectedRecord T> struct FieldTraits<std::shared_ptr<T>> {
    static std::string Name() { return T::StaticType().Name(); }
    static void Read(std::shared_ptr<T>& v, const nlohmann::json& j, ReadContext& context) {
        auto fresh = std::make_shared<T>();
        FieldTraits<T>::Read(*fresh, j, context);
        v = std::move(fresh);
    }
    static nlohmann::json Write(const std::shared_ptr<T>& v) { return v ? FieldTraits<T>::Write(*v) : nullptr; }
    static void Remap(std::shared_ptr<T>& v, const ObjectRemap& remap) {
        if (v) FieldTraits<T>::Remap(*v, remap);
    }
    static void Copy(std::shared_ptr<T>& dst, const std::shared_ptr<T>& src) {
        dst = src ? std::make_shared<T>(*src) : nullptr;
    }
};

template <class T> class FieldCodecFor final : public FieldCodec {
public:
    static const FieldCodec& Instance() {
        static const FieldCodecFor codec;
        return codec;
    }
    std::string TypeName() const override { return FieldTraits<T>::Name(); }
    void Copy(void* dst, const void* src) const override {
        if constexpr (requires(T & d, const T& s) { FieldTraits<T>::Copy(d, s); })
            FieldTraits<T>::Copy(*static_cast<T*>(dst), *static_cast<const T*>(src));
        else
            *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
    void Remap(void* field, const ObjectRemap& remap) const override {
        FieldTraits<T>::Remap(*static_cast<T*>(field), remap);
    }
    void Read(void* field, const nlohmann::json& value, ReadContext& context) const override {
        FieldTraits<T>::Read(*static_cast<T*>(field), value, context);
    }
    nlohmann::json Write(const void* field) const override {
        return FieldTraits<T>::Write(*static_cast<const T*>(field));
    }
    bool IsUnset(const void* field) const override {
        if constexpr (requires(const T& v) { FieldTraits<T>::IsUnset(v); })
            return FieldTraits<T>::IsUnset(*static_cast<const T*>(field));
        else
            return false;
    }
    const Object* Referenced(const void* field) const override {
        if constexpr (requires(const T& v) { FieldTraits<T>::Referenced(v); })
            return FieldTraits<T>::Referenced(*static_cast<const T*>(field));
        else
            return nullptr;
    }
    std::vector<std::string> Choices() const override {
        std::vector<std::string> names;
        if constexpr (std::is_enum_v<T>)
            for (const auto& n : EnumNames<T>::names) names.emplace_back(n.name);
        return names;
    }
};

} // namespace ember
