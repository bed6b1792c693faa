// MethodInfo: a public method that content may call by name (responses, animation events).
#pragma once

#include "ember/reflect/MethodArg.h"

#include <functional>
#include <string>

namespace ember {

class TypeInfo;

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const TypeInfo* argType = nullptr; // for ArgKind::Object: the object type the method takes
    std::function<void(Object& target, const MethodArg& arg)> invoke;
};

} // namespace ember
