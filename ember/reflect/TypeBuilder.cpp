/*
 * Builds the text side of reflection: the bare type name used as a registry key, and the message
 * thrown when a call by name gets the wrong kind of argument.
 */
#include "ember/reflect/TypeBuilder.h"

#include "ember/core/Object.h"

#include <stdexcept>
#include <string_view>

namespace ember::detail {

std::string ShortTypeName(const char* qualified) {
    const std::string_view name(qualified);
    const size_t colon = name.rfind("::");
    // Keeps what follows the last "::", so "ember::Foo" gives "Foo"; a name without one is kept
    // whole.
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

namespace {
std::string DescribeArgument(const MethodArg& arg) {
    // The cast holds only while ArgKind lists its values in the order of MethodArg's alternatives.
    switch (static_cast<ArgKind>(arg.index())) {
    case ArgKind::None: return "nothing";
    case ArgKind::Float: return "a float";
    case ArgKind::Int: return "an int";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: {
        const Object* object = std::get<Object*>(arg);
        return object ? "a " + object->GetType().Name() : "a missing object";
    }
    }
    return "nothing";
}
} // namespace

void ThrowWrongArgument(const std::string& method, const std::string& expected, const MethodArg& got) {
    throw std::invalid_argument(method + " takes " + expected + ", not " + DescribeArgument(got));
}

} // namespace ember::detail
