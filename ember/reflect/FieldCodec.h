// FieldCodec: everything the engine does with a field of one C++ type without knowing that type: copy it
// (cloning), redirect its references (cloning), tell what it holds kind by kind (content, the state hash), tell a
// required one unset (validation), tell the object a reference names, list the names an enumeration takes (an
// editor's choices).
#pragma once

#include <string>
#include <vector>

namespace ember {

class FieldVisitor;
class Object;
class ObjectRemap;

class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    virtual std::string TypeName() const = 0;
    virtual void Copy(void* dst, const void* src) const = 0;
    virtual void Remap(void* field, const ObjectRemap& remap) const = 0;
    virtual void Visit(void* field, FieldVisitor& visitor) const = 0;
    // True for a reference that names nothing, or a list holding one; kinds without references are never unset.
    virtual bool IsUnset(const void* field) const = 0;
    // The object a reference names; null for one that names nothing and for kinds that are no reference.
    virtual const Object* Referenced(const void* field) const = 0;
    // The names an enumeration's value may take, in declaration order; empty for every other kind.
    virtual std::vector<std::string> Choices() const { return {}; }
};

} // namespace ember
