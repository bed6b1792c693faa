/*
 * Small non-template helpers for type registration and for calls made by name.
 */
#include "ember/reflect/TypeBuilder.h"

#include <stdexcept>
#include <string_view>

namespace ember::detail {

std::string ShortTypeName(const char* qualified) {
    const std::string_view name(qualified);
    // For "ember::Wave" the last "::" is at 5, so the name starts at 7; an unqualified name is
    // returned whole.
    const size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

void ThrowWrongArgument(const std::string& method, const std::string& expected, const std::string& got) {
    throw std::invalid_argument(method + " takes " + expected + ", not " + got);
}

} // namespace ember::detail
