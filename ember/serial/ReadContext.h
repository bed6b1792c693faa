// ReadContext: what a field needs from the loader while it reads itself from content: resolving references to
// objects in the same file or to assets by path. Implemented by the content loader.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ember {

class Object;
class TypeInfo;

class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Returns the referenced object, already checked to be of `expected` (or derived); null for JSON null.
    // Throws ContentError when the reference is malformed, unknown or of the wrong type.
    virtual Object* ResolveObject(const nlohmann::json& value, const TypeInfo& expected) = 0;
};

} // namespace ember
