/*
 * Runs one wired call on its target, choosing which argument the method gets, and points calls at
 * other objects through a remap.
 */
#include "ember/core/ResponseCall.h"

#include "ember/reflect/ObjectRemap.h"

namespace ember {

void ResponseCall::Invoke(Object* passed) const {
    Object* object = target.Get();
    if (!object || !method) return;
    // The passed object wins over a fixed one, and a null is still handed on.
    if (passesObject)
        method->invoke(*object, MethodArg(passed));
    else if (method->arg == ArgKind::Object)
        method->invoke(*object, MethodArg(objectArgument.Get()));
    else
        method->invoke(*object, argument);
}

namespace detail {

void RemapResponseCalls(std::vector<ResponseCall>& calls, const ObjectRemap& remap) {
    for (ResponseCall& call : calls) {
        // Targets already gone are left as they are.
        if (Object* target = call.target.Get()) call.target = Ref<Object>(remap.Map(target));
        if (Object* arg = call.objectArgument.Get()) call.objectArgument = Ref<Object>(remap.Map(arg));
    }
}

} // namespace detail

} // namespace ember
