// MethodArg: the one argument a call made by name may carry (none, a number, a flag, a text or an object).
#pragma once

#include <string>
#include <variant>

namespace ember {

class Object;

using MethodArg = std::variant<std::monostate, float, int, bool, std::string, Object*>;

// In the order of MethodArg's alternatives, so a value's index() is its kind.
enum class ArgKind { None, Float, Int, Bool, String, Object };

} // namespace ember
