// The reflection hooks a type declares: EMBER_TYPE for objects (components, assets), EMBER_RECORD for plain
// records embedded in them; EMBER_DEFINE_TYPE in the .cpp creates the registry entry from Describe, at start-up,
// so content can name every type that is linked in (executables link our libraries whole for that reason).
// EMBER_FIELD lists one field in Describe, named after its member:
//     EMBER_FIELD(type, Editor, stageTime, "seconds the melting phase lasts").Required();
#pragma once

#include "ember/reflect/TypeBuilder.h"
#include "ember/reflect/TypeRegistry.h"

#include <type_traits>

namespace ember {
class Behaviour;
}

#define EMBER_TYPE(T, Base)                                                                                            \
public:                                                                                                                \
    using Super = Base;                                                                                                \
    static const ::ember::TypeInfo& StaticType();                                                                      \
    const ::ember::TypeInfo& GetType() const override { return StaticType(); }                                         \
    static void Describe(::ember::TypeBuilder<T>& type);                                                               \
                                                                                                                       \
private:

#define EMBER_RECORD(T)                                                                                                \
public:                                                                                                                \
    static const ::ember::TypeInfo& StaticType();                                                                      \
    static void Describe(::ember::TypeBuilder<T>& type);

// `kind` is Editor or Runtime; what follows the member is the field's meaning.
#define EMBER_FIELD(builder, kind, member, ...)                                                                        \
    (builder).kind(::ember::detail::FieldName(#member),                                                                \
                   &std::remove_reference_t<decltype(builder)>::Owner::member __VA_OPT__(, ) __VA_ARGS__)

#define EMBER_CONCAT_INNER(a, b) a##b
#define EMBER_CONCAT(a, b) EMBER_CONCAT_INNER(a, b)

// Which per-frame call-backs T overrides: a call-back T leaves alone is still Behaviour's own. Worked out inside
// T's StaticType because only T's members may name the protected call-backs.
#define EMBER_FRAME_CALLBACKS(T)                                                                                       \
    []<class U>() -> uint8_t {                                                                                         \
        using B = ::ember::Behaviour;                                                                                  \
        using Info = ::ember::TypeInfo;                                                                                \
        if constexpr (!std::is_base_of_v<B, U>) {                                                                      \
            return 0;                                                                                                  \
        } else {                                                                                                       \
            uint8_t mask = 0;                                                                                          \
            if (!std::is_same_v<decltype(&U::Update), void (B::*)()>) mask |= Info::kUpdate;                           \
            if (!std::is_same_v<decltype(&U::FixedUpdate), void (B::*)()>) mask |= Info::kFixedUpdate;                 \
            if (!std::is_same_v<decltype(&U::LateUpdate), void (B::*)()>) mask |= Info::kLateUpdate;                   \
            if (!std::is_same_v<decltype(&U::OnGUI), void (B::*)()>) mask |= Info::kOnGUI;                             \
            return mask;                                                                                               \
        }                                                                                                              \
    }.template operator()<T>()

#define EMBER_DEFINE_TYPE(T)                                                                                           \
    const ::ember::TypeInfo& T::StaticType() {                                                                         \
        static const ::ember::TypeInfo& info = ::ember::DefineType<T>(#T, EMBER_FRAME_CALLBACKS(T));                   \
        return info;                                                                                                   \
    }                                                                                                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool EMBER_CONCAT(emberTypeRegistered, __LINE__) = (T::StaticType(), true);                 \
    }
