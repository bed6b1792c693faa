/*
 * Moves fields between memory and JSON in one shared walk: a FieldCodec visits the field with a
 * FieldVisitor, either a Reader that checks and stores the JSON or a Writer that builds it. Lists,
 * records and calls recurse with a new Reader or Writer for the nested value. Reading sends object
 * references to the ReadContext, while writing puts down instance IDs. A failed check throws
 * ContentError, and the levels it passes on its way out prepend their index or key, so the error
 * ends up with the path to the bad value.
 */
#include "ember/serial/FieldJson.h"

#include "ember/core/GameObject.h"
#include "ember/core/ResponseCall.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/FieldCodec.h"
#include "ember/reflect/FieldVisitor.h"
#include "ember/reflect/TypeInfo.h"
#include "ember/serial/ReadContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ember {

namespace {

const char* KindOf(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "a decimal number";
    default: return "a number";
    }
}

[[noreturn]] void ThrowWrongKind(const std::string& expected, const nlohmann::json& got) {
    throw ContentError("expected " + expected + ", got " + KindOf(got));
}

// Reads as double so the range can be tested before narrowing, since converting a double beyond
// float's range is undefined: 1e39 is refused here. Whole numbers are accepted, so 3 reads as 3.0.
float ReadNumber(const nlohmann::json& value) {
    if (!value.is_number()) ThrowWrongKind("a number", value);
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) throw ContentError("number out of range");
    return static_cast<float>(d);
}

// Fills the first j.size() elements and leaves the rest as the caller set them, which gives
// optional trailing values their defaults. With N = 4 and minCount = 3, lists of three and four
// numbers pass, two and five do not.
template <size_t N> void ReadFloats(const nlohmann::json& j, float (&out)[N], size_t minCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > N)
        throw ContentError(std::string("expected ") + what + ", got " +
                           (j.is_array() ? "a list of " + std::to_string(j.size()) : KindOf(j)));
    for (size_t i = 0; i < j.size(); ++i) {
        // Tested ahead of ReadNumber so that a wrong kind is reported against the whole expected
        // shape; the range error ReadNumber can still throw gets the index prepended instead.
        if (!j[i].is_number())
            throw ContentError(std::string("expected ") + what + ", got " + KindOf(j[i]) + " at [" + std::to_string(i) +
                               "]");
        try {
            out[i] = ReadNumber(j[i]);
        } catch (ContentError& e) {
            e.PrependIndex(i);
            throw;
        }
    }
}

// Declared ahead because the two sides need each other: Reader and Writer hand call lists to these
// functions, and reading a call's argument builds a Reader again.
std::vector<ResponseCall> ReadResponseCalls(const nlohmann::json& value, ReadContext& context, bool passesObject);
nlohmann::json WriteResponseCalls(const std::vector<ResponseCall>& calls);

// Reads one JSON value into the field it is visited with. The plain values, enums and masks are
// assigned only after their checks pass, so a throw leaves them untouched. It holds references to
// the JSON and the context, so both must outlive it.
class Reader final : public FieldVisitor {
public:
    Reader(const nlohmann::json& value, ReadContext& context) : j_(value), context_(context) {}

    void Value(bool& v) override {
        if (!j_.is_boolean()) ThrowWrongKind("true or false", j_);
        v = j_.get<bool>();
    }
    void Value(int& v) override {
        // A number written with a decimal point or exponent is a float to the parser, so 2.0 is
        // refused as well as 2.5.
        if (!j_.is_number_integer()) ThrowWrongKind("a whole number", j_);
        const auto n = j_.get<long long>();
        // Compared before the narrowing cast, so 2147483648 is refused instead of turning into a
        // negative int.
        if (n < INT32_MIN || n > INT32_MAX) throw ContentError("whole number out of the 32-bit range");
        v = static_cast<int>(n);
    }
    void Value(float& v) override { v = ReadNumber(j_); }
    void Value(std::string& v) override {
        if (!j_.is_string()) ThrowWrongKind("a text", j_);
        v = j_.get<std::string>();
    }
    void Value(Vector2& v) override {
        float f[2] = {};
        ReadFloats(j_, f, 2, "[x, y]");
        v = Vector2(f[0], f[1]);
    }
    void Value(Vector3& v) override {
        float f[3] = {};
        ReadFloats(j_, f, 3, "[x, y, z]");
        v = Vector3(f[0], f[1], f[2]);
    }
    void Value(Quaternion& v) override {
        float f[3] = {};
        ReadFloats(j_, f, 3, "euler angles [x, y, z]");
        v = Quaternion::Euler(f[0], f[1], f[2]);
    }
    void Value(Color& v) override {
        if (j_.is_string()) {
            const std::string s = j_.get<std::string>();
            unsigned r = 0, g = 0, b = 0, a = 255;
            // The length is tested too because sscanf stops once its fields are filled and would
            // ignore trailing characters. "#ff8000" gives 255, 128, 0 with alpha left at 255, so
            // the colour is (1, 0.502, 0, 1).
            const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                            (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
            if (!ok) throw ContentError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
            v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
            return;
        }
        // Alpha stays 1 when the list has three numbers. List values are used as they are, not
        // divided by 255.
        float f[4] = {0, 0, 0, 1};
        ReadFloats(j_, f, 3, "a colour [r, g, b(, a)]");
        v = Color(f[0], f[1], f[2], f[3]);
    }
    void Enum(int& v, const std::string& typeName, std::span<const Choice> choices) override {
        if (!j_.is_string()) ThrowWrongKind("a name of " + typeName, j_);
        const std::string s = j_.get<std::string>();
        for (const Choice& choice : choices)
            if (s == choice.name) {
                v = choice.value;
                return;
            }
        std::string all;
        for (const Choice& choice : choices) all += (all.empty() ? "" : ", ") + std::string(choice.name);
        throw ContentError("unknown " + typeName + " \"" + s + "\" (expected one of: " + all + ")");
    }
    // Takes the raw bits, the form Writer puts out, or a list of layer names. Names for layers 0
    // and 3 give 1 | 8 = 9, a repeated name changes nothing, and an empty list gives 0.
    void Mask(int& bits, int (*layerOf)(std::string_view)) override {
        if (j_.is_number_integer()) {
            bits = static_cast<int>(j_.get<long long>());
            return;
        }
        if (!j_.is_array()) ThrowWrongKind("a layer mask (bits or a list of layer names)", j_);
        // Collected apart from `bits`, so an unknown name halfway through leaves the field as it
        // was.
        int mask = 0;
        for (const auto& item : j_) {
            if (!item.is_string()) ThrowWrongKind("a layer name", item);
            const std::string name = item.get<std::string>();
            const int layer = layerOf(name);
            if (layer < 0) throw ContentError("unknown layer \"" + name + "\"");
            mask |= 1 << layer;
        }
        bits = mask;
    }
    void Items(List& list) override {
        if (!j_.is_array()) ThrowWrongKind("a list", j_);
        list.Replace(j_.size(), [&](void* entry, size_t i) {
            try {
                Reader item(j_[i], context_);
                list.EntryCodec().Visit(entry, item);
            } catch (ContentError& e) {
                e.PrependIndex(i);
                throw;
            }
        });
    }
    // Walks the keys of the JSON, not the members of the record: a key without a member is an
    // error, while a member without a key is not visited and keeps what `fresh` came with.
    void Fields(Record& record) override {
        if (!j_.is_object()) ThrowWrongKind(record.Expected(), j_);
        record.Replace([&](void* fresh) {
            // Must come from `fresh`, since each member's `at` is the address its value is written
            // to.
            const std::vector<Member> members = record.MembersOf(fresh);
            for (auto it = j_.begin(); it != j_.end(); ++it) {
                try {
                    // A derived record's field stands before its base's of the same name.
                    auto member = std::find_if(members.rbegin(), members.rend(),
                                               [&](const Member& m) { return m.name == it.key(); });
                    if (member == members.rend()) throw ContentError(record.Unknown());
                    Reader value(it.value(), context_);
                    member->codec->Visit(member->at, value);
                } catch (ContentError& e) {
                    e.PrependField(it.key());
                    throw;
                }
            }
        });
    }
    void Refers(Reference& reference) override { reference.Set(context_.ResolveObject(j_, reference.Target())); }
    void Calls(std::vector<ResponseCall>& calls, bool passesObject) override {
        calls = ReadResponseCalls(j_, context_, passesObject);
    }

private:
    const nlohmann::json& j_;
    ReadContext& context_;
};

class Writer final : public FieldVisitor {
public:
    explicit Writer(nlohmann::json& out) : out_(out) {}

    void Value(bool& v) override { out_ = v; }
    void Value(int& v) override { out_ = v; }
    void Value(float& v) override { out_ = v; }
    void Value(std::string& v) override { out_ = v; }
    void Value(Vector2& v) override { out_ = {v.x, v.y}; }
    void Value(Vector3& v) override { out_ = {v.x, v.y, v.z}; }
    void Value(Quaternion& v) override {
        const Vector3 e = v.eulerAngles();
        out_ = {e.x, e.y, e.z};
    }
    void Value(Color& v) override { out_ = {v.r, v.g, v.b, v.a}; }
    // Where two choices share a value, the first name is written. A value that matches no choice
    // is written as its number.
    void Enum(int& v, const std::string&, std::span<const Choice> choices) override {
        for (const Choice& choice : choices)
            if (choice.value == v) {
                out_ = choice.name;
                return;
            }
        out_ = v;
    }
    void Mask(int& bits, int (*)(std::string_view)) override { out_ = bits; }
    void Items(List& list) override {
        out_ = nlohmann::json::array();
        for (size_t i = 0; i < list.Size(); ++i) {
            nlohmann::json item;
            Writer entry(item);
            list.EntryCodec().Visit(list.At(i), entry);
            out_.push_back(std::move(item));
        }
    }
    void Fields(Record& record) override {
        void* held = record.Get();
        if (!held) {
            out_ = nullptr;
            return;
        }
        out_ = nlohmann::json::object();
        // When two members share a name, both write to the same key and the later one stands,
        // which is also the one Reader picks by searching from the back.
        for (const Member& member : record.MembersOf(held)) {
            Writer value(out_[member.name]);
            member.codec->Visit(member.at, value);
        }
    }
    void Refers(Reference& reference) override {
        const Object* object = reference.Get();
        out_ = object ? nlohmann::json(object->GetInstanceID()) : nlohmann::json();
    }
    void Calls(std::vector<ResponseCall>& calls, bool) override { out_ = WriteResponseCalls(calls); }

private:
    nlohmann::json& out_;
};

// Reads a constant argument through the matching Reader::Value, so it obeys the same checks as a
// field of that type: a float argument takes 3, an int argument refuses 3.5.
template <class T> MethodArg Fixed(const nlohmann::json& value, ReadContext& context) {
    T v{};
    Reader(value, context).Value(v);
    return MethodArg(v);
}

// The target with its optional component folded into one reference, so the loader resolves both at once.
nlohmann::json TargetReference(const nlohmann::json& call) {
    const auto target = call.find("target");
    if (target == call.end()) throw ContentError("missing target");
    const auto component = call.find("component");
    // Without a component the target goes on unchanged. A null one therefore reaches
    // ResolveObject, which returns null for it, and ReadCall turns it down.
    if (component == call.end()) return *target;
    // "#door" with component "Hinge" becomes {"ref": "#door", "component": "Hinge"}.
    if (target->is_string()) return {{"ref", *target}, {"component", *component}};
    // The object form is copied and gains the component. One that already names a component is
    // refused below, as the two could disagree.
    if (target->is_object() && !target->contains("component")) {
        nlohmann::json ref = *target;
        ref["component"] = *component;
        return ref;
    }
    throw ContentError("a target with a component must be \"#id\", {\"ref\": ...} or {\"asset\": ...}");
}

// The order matters: the target's type is needed to look up the method, and the method's signature
// decides how the argument is read. Each step has its own try block so that its errors carry the
// key they belong to.
ResponseCall ReadCall(const nlohmann::json& j, ReadContext& context, bool passesObject) {
    if (!j.is_object()) ThrowWrongKind("a call {target, component, method}", j);
    // Checked first, so a misspelt key such as "arguments" is reported by name and not as a
    // missing argument.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "argument") {
            ContentError e("unknown key of a call (expected target, component, method, argument)");
            e.PrependField(it.key());
            throw e;
        }
    ResponseCall call;
    Object* target = nullptr;
    try {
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
        // Leaving the argument out is valid in two cases: the method takes none, or it takes an
        // object and this list passes one.
        if (argument == j.end()) {
            if (m.arg == ArgKind::Object && passesObject) {
                // The parameter's type has to be GameObject or one it derives from; a method that
                // wants anything narrower is refused here.
                if (!GameObject::StaticType().IsA(*m.argType))
                    throw ContentError(m.name + " takes a " + m.argType->Name() +
                                       ", but this list passes a GameObject");
                call.passesObject = true;
            } else if (m.arg != ArgKind::None) {
                throw ContentError(m.name + " needs an argument");
            }
            return call;
        }
        switch (m.arg) {
        case ArgKind::None: throw ContentError(m.name + " takes no argument");
        case ArgKind::Float: call.argument = Fixed<float>(*argument, context); break;
        case ArgKind::Int: call.argument = Fixed<int>(*argument, context); break;
        case ArgKind::Bool: call.argument = Fixed<bool>(*argument, context); break;
        case ArgKind::String: call.argument = Fixed<std::string>(*argument, context); break;
        // Unlike the target, the result is not tested for null, so a null argument is kept as no
        // object.
        case ArgKind::Object: call.objectArgument = Ref<Object>(context.ResolveObject(*argument, *m.argType)); break;
        }
    } catch (ContentError& e) {
        e.PrependField("argument");
        throw;
    }
    return call;
}

// Builds a new vector, so the caller's list is replaced only once every call has been read; one
// bad call fails the whole list.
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
        // A call without a target object is still written, with a null target and no component,
        // and a missing method becomes an empty text.
        const Object* target = call.target.Get();
        nlohmann::json j = {{"target", target ? nlohmann::json(target->GetInstanceID()) : nlohmann::json()},
                            {"method", call.method ? call.method->name : std::string()}};
        if (target) j["component"] = target->GetType().Name();
        // At most one argument is written: the object if there is one, otherwise whichever of the
        // four plain types the variant holds. If it holds none of them, the key is left out.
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

} // namespace

void FieldJson::Read(const FieldCodec& codec, void* field, const nlohmann::json& value, ReadContext& context) {
    Reader reader(value, context);
    // The codec chooses which Reader method runs, so the field's type, not the JSON's, decides
    // which checks apply.
    codec.Visit(field, reader);
}

nlohmann::json FieldJson::Write(const FieldCodec& codec, const void* field) {
    nlohmann::json out;
    Writer writer(out);
    // Writing leaves the field as it was; Visit takes it writable because reading shares the walk.
    codec.Visit(const_cast<void*>(field), writer);
    return out;
}

} // namespace ember
