/*
 * Loads, runs, writes and remaps wired method calls. Reading resolves the target first, looks the
 * method up on the target's actual type, then checks the argument against the kind that method
 * declares, so mistakes surface at load and Invoke needs few checks. A finished call takes its
 * argument from one of three places: the fixed value, the fixed object, or the object passed at
 * run time. Errors gain the key and then the list index on their way out.
 */
#include "ember/reflect/ResponseCall.h"

#include "ember/core/GameObject.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/FieldTraits.h"
#include "ember/reflect/ObjectRemap.h"
#include "ember/reflect/ReadContext.h"

namespace ember {

// The passed object may be null; it then arrives as a null Object*, not as an absent argument.
void ResponseCall::Invoke(Object* passed) const {
    Object* object = target.Get();
    if (!object || !method) return;
    // Tested before the argument kind: such a method also takes an Object, so the next branch
    // would hand it the empty objectArgument instead.
    if (passesObject)
        method->invoke(*object, MethodArg(passed));
    else if (method->arg == ArgKind::Object)
        method->invoke(*object, MethodArg(objectArgument.Get()));
    else
        method->invoke(*object, argument);
}

namespace detail {

namespace {

// T decides which alternative of MethodArg is filled, so it must match the ArgKind case it is
// called from.
template <class T> MethodArg ReadFixed(const nlohmann::json& value, ReadContext& context) {
    T v{};
    FieldTraits<T>::Read(v, value, context);
    return MethodArg(v);
}

// The target with its optional component folded into one reference, so the loader resolves both at once.
nlohmann::json TargetReference(const nlohmann::json& call) {
    const auto target = call.find("target");
    if (target == call.end()) throw ContentError("missing target");
    const auto component = call.find("component");
    if (component == call.end()) return *target;
    // Target "#door" with component "Door" becomes {"ref": "#door", "component": "Door"}.
    if (target->is_string()) return {{"ref", *target}, {"component", *component}};
    // A target object that already names a component is not overridden by the outer key; it falls
    // through to the error.
    if (target->is_object() && !target->contains("component")) {
        nlohmann::json ref = *target;
        ref["component"] = *component;
        return ref;
    }
    throw ContentError("a target with a component must be \"#id\", {\"ref\": ...} or {\"asset\": ...}");
}

// The steps depend on each other: the method needs the target's type, and the argument needs the
// method.
ResponseCall ReadCall(const nlohmann::json& j, ReadContext& context, bool passesObject) {
    if (!j.is_object()) ThrowWrongKind("a call {target, component, method}", j);
    // Refusing unknown keys catches a misspelt "argument", which would otherwise look like a call
    // without one.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument") {
            ContentError e("unknown key of a call (expected target, component, method, argument)");
            e.PrependField(it.key());
            throw e;
        }
    ResponseCall call;
    Object* target = nullptr;
    try {
        // Any Object is accepted here; whether it suits the call is settled by the method lookup.
        // A JSON null resolves to null and is refused on the next line.
        target = context.ResolveObject(TargetReference(j), Object::StaticType());
        if (!target) throw ContentError("a call needs a target");
    } catch (ContentError& e) {
        e.PrependField("target");
        throw;
    }
    call.target = Ref<Object>(target);

    const auto methodName = j.find("method");
    try {
        if (methodName == j.end()) throw ContentError("missing method");
        if (!methodName->is_string()) ThrowWrongKind("a method name", *methodName);
        // Searched on the object's own type, not on Object. The call keeps the returned pointer,
        // so the registered method must outlive it.
        call.method = target->GetType().FindMethod(methodName->get<std::string>());
        if (!call.method)
            throw ContentError("unknown method \"" + methodName->get<std::string>() + "\" of " +
                               target->GetType().Name());
    } catch (ContentError& e) {
        e.PrependField("method");
        throw;
    }

    const auto argument = j.find("argument");
    try {
        const MethodInfo& m = *call.method;
        // Without the key, the call is valid if the method takes nothing, or if it takes an object
        // and this list passes one.
        if (argument == j.end()) {
            if (m.arg == ArgKind::Object && passesObject) {
                // The list hands over a GameObject, so the parameter type must be GameObject or
                // one of its bases; a method taking some other type is refused now rather than at
                // the call.
                if (!GameObject::StaticType().IsA(*m.argType))
                    throw ContentError(m.name + " takes a " + m.argType->Name() +
                                       ", but this list passes a GameObject");
                call.passesObject = true;
            } else if (m.arg != ArgKind::None) {
                throw ContentError(m.name + " needs an argument");
            }
            return call;
        }
        // A present argument wins over the passed object. An explicit null for an object method is
        // therefore a fixed null, with passesObject left false.
        switch (m.arg) {
        case ArgKind::None: throw ContentError(m.name + " takes no argument");
        case ArgKind::Float: call.argument = ReadFixed<float>(*argument, context); break;
        case ArgKind::Int: call.argument = ReadFixed<int>(*argument, context); break;
        case ArgKind::Bool: call.argument = ReadFixed<bool>(*argument, context); break;
        case ArgKind::String: call.argument = ReadFixed<std::string>(*argument, context); break;
        case ArgKind::Object: call.objectArgument = Ref<Object>(context.ResolveObject(*argument, *m.argType)); break;
        }
    } catch (ContentError& e) {
        e.PrependField("argument");
        throw;
    }
    return call;
}

} // namespace

// All or nothing: one bad call throws and no list is returned. A bad method in the second call is
// reported under index 1, then "method".
std::vector<ResponseCall> ReadResponseCalls(const nlohmann::json& value, ReadContext& context, bool passesObject) {
    if (!value.is_array()) ThrowWrongKind("a list of calls", value);
    std::vector<ResponseCall> calls;
    calls.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        try {
            calls.push_back(ReadCall(value[i], context, passesObject));
        } catch (ContentError& e) {
            e.PrependIndex(i);
            throw;
        }
    }
    return calls;
}

nlohmann::json WriteResponseCalls(const std::vector<ResponseCall>& calls) {
    nlohmann::json list = nlohmann::json::array();
    for (const ResponseCall& call : calls) {
        const Object* target = call.target.Get();
        // Objects are identified by instance id; a target that no longer exists is written as null
        // and gets no component.
        nlohmann::json j = {{"target", target ? nlohmann::json(target->GetInstanceID()) : nlohmann::json()},
                            {"method", call.method ? call.method->name : std::string()}};
        if (target) j["component"] = target->GetType().Name();
        // At most one of these branches applies. A call that takes no argument, or gets the passed
        // object, matches none and has no "argument" key.
        if (const Object* arg = call.objectArgument.Get())
            j["argument"] = arg->GetInstanceID();
        else if (auto* f = std::get_if<float>(&call.argument))
            j["argument"] = *f;
        else if (auto* i = std::get_if<int>(&call.argument))
            j["argument"] = *i;
        else if (auto* b = std::get_if<bool>(&call.argument))
            j["argument"] = *b;
        else if (auto* s = std::get_if<std::string>(&call.argument))
            j["argument"] = *s;
        list.push_back(std::move(j));
    }
    return list;
}

// Null references are skipped, so Map is not asked about them. The method pointer and fixed values
// stay as they are, since they do not refer to objects in the hierarchy.
void RemapResponseCalls(std::vector<ResponseCall>& calls, const ObjectRemap& remap) {
    for (ResponseCall& call : calls) {
        if (Object* target = call.target.Get()) call.target = Ref<Object>(remap.Map(target));
        if (Object* arg = call.objectArgument.Get()) call.objectArgument = Ref<Object>(remap.Map(arg));
    }
}

} // namespace detail

} // namespace ember
