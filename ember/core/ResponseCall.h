// ResponseCall: one editor-wired call of a response list: a target object (a component, a scene object or a
// data asset), the registered method to call on it, and the argument fixed in the editor. In a list that
// passes a scene object on, a call whose method takes an object and has no fixed argument gets that object.
#pragma once

#include "ember/core/Object.h"
#include "ember/core/Ref.h"
#include "ember/reflect/FieldVisitor.h"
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

// The field operations of a list of calls (ResponseList, ResponseListParam), which differ only in whether the
// calls may take the object handed to Invoke.
template <class List, bool kPassesObject> struct ResponseCallsTraits {
    static void Visit(List& v, FieldVisitor& visitor) {
        auto calls = v.calls();
        visitor.Calls(calls, kPassesObject);
        v.SetCalls(std::move(calls));
    }
    static void Remap(List& v, const ObjectRemap& remap) {
        auto calls = v.calls();
        RemapResponseCalls(calls, remap);
        v.SetCalls(std::move(calls));
    }
};
} // namespace detail

} // namespace ember
