// The reflection hooks a type declares: EMBER_TYPE for objects (components, assets), EMBER_RECORD for plain
// records embedded in them; EMBER_DEFINE_TYPE in the .cpp creates the registry entry from Describe, at start-up,
// so content can name every type that is linked in (executables link our libraries whole for that reason).
#pragma once

#include "ember/reflect/TypeBuilder.h"
#include "ember/reflect/TypeRegistry.h"

#define EMBER_TYPE(T, Base)                                                                                           \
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

#define EMBER_CONCAT_INNER(a, b) a##b
#define EMBER_CONCAT(a, b) EMBER_CONCAT_INNER(a, b)

#define EMBER_DEFINE_TYPE(T)                                                                                           \
    const ::ember::TypeInfo& T::StaticType() {                                                                         \
        static const ::ember::TypeInfo& info = ::ember::DefineType<T>(#T);                                            \
        return info;                                                                                                   \
    }                                                                                                                  \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool EMBER_CONCAT(emberTypeRegistered, __LINE__) = (T::StaticType(), true);                \
    }
