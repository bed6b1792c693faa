// ObjectRemap: how a clone's references are redirected: an object inside the cloned hierarchy maps to its
// copy, anything else maps to itself.
#pragma once

namespace ember {

class Object;

class ObjectRemap {
public:
    virtual ~ObjectRemap() = default;
    virtual Object* Map(Object* original) const = 0;
};

} // namespace ember
