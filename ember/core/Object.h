// Object: the base of everything the game names (scene objects, components, data assets): an instance id, a
// name and a slot in the object table that Refs point at.
#pragma once

#include "ember/core/ObjectTable.h"
#include "ember/reflect/TypeMacros.h"

#include <string>

namespace ember {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    ObjectHandle Handle() const { return handle_; }

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    static void Describe(TypeBuilder<Object>& type);

private:
    ObjectHandle handle_;
    int instanceId_;
    std::string name_;
};

} // namespace ember
