// EnumNames<E>: the authored names of an enumeration's values. An enum used as a field specialises it,
// usually with EMBER_ENUM_NAMES next to the enum's declaration.
#pragma once

namespace ember {

template <class E> struct EnumNames;

template <class E> struct EnumName {
    const char* name;
    E value;
};

} // namespace ember

#define EMBER_ENUM_NAMES(E, ...)                                                                                       \
    template <> struct ember::EnumNames<E> {                                                                           \
        static constexpr const char* typeName = #E;                                                                    \
        static constexpr ember::EnumName<E> names[] = {__VA_ARGS__};                                                   \
    }
