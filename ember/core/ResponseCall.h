// ResponseCall: one editor-wired call of a response list: a target object (a component, a scene object or a
// data asset), the registered method to call on it, and the argument fixed in the editor. In a list that
// passes a scene object on, a call whose method takes an object and has no fixed argument gets that object.
#pragma once

#include "ember/core/Object.h"
#include "ember/core/Ref.h"
#include "ember/reflect/MethodArg.h"
#include "ember/reflect/MethodInfo.h"

#include <vector>

namespace ember {

class ObjectRemap;

struct ResponseCall {
    Ref<Object> target;
    const MethodInfo* method = nullptr;
    MethodArg argument;         // a fixed number, flag or text
    Ref<Object> objectArgument; // a fixed object argument
    bool passesObject = false;  // the method gets the object handed to Invoke

    // A call whose target has been destroyed is skipped, as a wire to a deleted object does nothing.
    void Invoke(Object* passed) const;
};

namespace detail {
void RemapResponseCalls(std::vector<ResponseCall>& calls, const ObjectRemap& remap);
} // namespace detail

} // namespace ember
