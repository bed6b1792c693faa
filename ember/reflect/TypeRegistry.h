// TypeRegistry: every registered type by name, for content that names types as text.
#pragma once

#include "ember/reflect/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    // Creates the entry once; a second type under a taken name throws std::logic_error.
    static TypeInfo& Add(std::string name, const TypeInfo* base);
    static std::vector<const TypeInfo*> All();
};

} // namespace ember
