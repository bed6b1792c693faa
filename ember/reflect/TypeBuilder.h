// TypeBuilder<T>: the fluent form a type's Describe uses to list its fields (editor or runtime) in declaration
// order and the methods content may call by name.
#pragma once

#include "ember/reflect/FieldTraits.h"
#include "ember/reflect/TypeInfo.h"
#include "ember/reflect/TypeRegistry.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace ember {

class Object;

namespace detail {
// A member's name as content spells its field: without the trailing underscore of a private member.
constexpr std::string_view FieldName(std::string_view member) {
    return member.ends_with('_') ? member.substr(0, member.size() - 1) : member;
}
// "Type.Method takes a float, not a string": a call by name with the wrong kind of argument.
[[noreturn]] void ThrowWrongArgument(const std::string& method, const std::string& expected, const std::string& got);
// "a float", "a Meltable", "nothing": the kind of argument a call by name was given. O is Object, named late so that
// only a caller needs it complete.
template <class O> std::string DescribeArgument(const MethodArg& arg) {
    switch (static_cast<ArgKind>(arg.index())) {
    case ArgKind::None: return "nothing";
    case ArgKind::Float: return "a float";
    case ArgKind::Int: return "an int";
    case ArgKind::Bool: return "a bool";
    case ArgKind::String: return "a string";
    case ArgKind::Object: {
        const O* object = std::get<O*>(arg);
        return object ? "a " + object->GetType().Name() : "a missing object";
    }
    }
    return "nothing";
}
} // namespace detail

template <class T> class TypeBuilder {
public:
    using Owner = T;

    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeInfo& Info() { return info_; }

    // `meaning` says in one line what the field does and in what unit ("seconds the melting phase lasts").
    // Called through EMBER_FIELD, which names the field after the member.
    template <class M> TypeBuilder& Editor(std::string_view name, M T::*member, std::string meaning = {}) {
        return AddField(name, member, true, std::move(meaning));
    }
    template <class M> TypeBuilder& Runtime(std::string_view name, M T::*member) {
        return AddField(name, member, false, {});
    }
    // Marks the editor field just added as one content must set (a reference, or a list with no empty entry).
    TypeBuilder& Required() {
        info_.MarkLastFieldRequired();
        return *this;
    }
    // The reference just added names an object the game takes a C from without a check (Needs), or whose
    // parent it takes a C from (NeedsOnParent): validation refuses a reference to an object without it.
    template <class C> TypeBuilder& Needs() { return FieldNeed<C>(ComponentNeed::Place::Object); }
    template <class C> TypeBuilder& NeedsOnParent() { return FieldNeed<C>(ComponentNeed::Place::Parent); }
    // The component takes a C without a check from its own object (NeedsBeside), from it or an active object
    // below it (NeedsBelow, as GetComponentInChildren finds it), or from it or an object above it (NeedsAbove).
    template <class C> TypeBuilder& NeedsBeside() { return OwnObjectNeed<C>(ComponentNeed::Place::Object); }
    template <class C> TypeBuilder& NeedsBelow() { return OwnObjectNeed<C>(ComponentNeed::Place::ObjectOrBelow); }
    template <class C> TypeBuilder& NeedsAbove() { return OwnObjectNeed<C>(ComponentNeed::Place::ObjectOrAbove); }
    // ... or from each of its object's children.
    template <class C> TypeBuilder& NeedsOnEveryChild() { return OwnObjectNeed<C>(ComponentNeed::Place::EveryChild); }
    // ... or from anywhere in the scene it plays in, as a manager is found by its type (a scene check asks it).
    template <class C> TypeBuilder& NeedsInScene() { return OwnObjectNeed<C>(ComponentNeed::Place::Scene); }

    TypeBuilder& Method(std::string name, void (T::*method)()) {
        info_.AddMethod({std::move(name), ArgKind::None, nullptr,
                         [method](Object& target, const MethodArg&) { (Self(target).*method)(); }});
        return *this;
    }

    template <class A> TypeBuilder& Method(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        MethodInfo info{std::move(name), ArgKind::None, nullptr, {}};
        if constexpr (std::is_same_v<Arg, float>)
            info.arg = ArgKind::Float;
        else if constexpr (std::is_same_v<Arg, int>)
            info.arg = ArgKind::Int;
        else if constexpr (std::is_same_v<Arg, bool>)
            info.arg = ArgKind::Bool;
        else if constexpr (std::is_same_v<Arg, std::string>)
            info.arg = ArgKind::String;
        else {
            using Target = std::remove_pointer_t<Arg>;
            static_assert(std::is_base_of_v<Object, Target>,
                          "a method called by name takes a number, flag, text or object");
            info.arg = ArgKind::Object;
            info.argType = &Target::StaticType();
        }
        info.invoke = [method, where = info_.Name() + "." + info.name](Object& target, const MethodArg& arg) {
            if constexpr (std::is_same_v<Arg, float> || std::is_same_v<Arg, int> || std::is_same_v<Arg, bool> ||
                          std::is_same_v<Arg, std::string>) {
                const Arg* value = std::get_if<Arg>(&arg);
                if (!value)
                    detail::ThrowWrongArgument(where, ExpectedName<Arg>(), detail::DescribeArgument<Object>(arg));
                (Self(target).*method)(*value);
            } else {
                using Target = std::remove_pointer_t<Arg>;
                const bool none = std::holds_alternative<std::monostate>(arg);
                Object* raw = std::holds_alternative<Object*>(arg) ? std::get<Object*>(arg) : nullptr;
                Target* obj = dynamic_cast<Target*>(raw);
                // A pointer parameter takes none; a reference one needs an object of its type.
                const bool acceptsNone =
                    std::is_pointer_v<Arg> && (none || (std::holds_alternative<Object*>(arg) && !raw));
                if (!obj && !acceptsNone)
                    detail::ThrowWrongArgument(where, "a " + Target::StaticType().Name(),
                                               detail::DescribeArgument<Object>(arg));
                if constexpr (std::is_pointer_v<Arg>)
                    (Self(target).*method)(obj);
                else
                    (Self(target).*method)(*obj);
            }
        };
        info_.AddMethod(std::move(info));
        return *this;
    }

private:
    // The cast is unchecked: the caller must pass a target that really is a T.
    static T& Self(Object& target) { return static_cast<T&>(target); }

    template <class C> TypeBuilder& FieldNeed(ComponentNeed::Place place) {
        info_.AddNeedToLastField({&C::StaticType, place});
        return *this;
    }
    template <class C> TypeBuilder& OwnObjectNeed(ComponentNeed::Place place) {
        info_.AddOwnObjectNeed({&C::StaticType, place});
        return *this;
    }

    template <class Arg> static const char* ExpectedName() {
        if constexpr (std::is_same_v<Arg, float>)
            return "a float";
        else if constexpr (std::is_same_v<Arg, int>)
            return "an int";
        else if constexpr (std::is_same_v<Arg, bool>)
            return "a bool";
        else
            return "a string";
    }

    template <class M> TypeBuilder& AddField(std::string_view name, M T::*member, bool editor, std::string meaning) {
        FieldInfo field;
        field.name = name;
        field.editor = editor;
        field.meaning = std::move(meaning);
        field.codec = &FieldCodecFor<M>::Instance();
        if constexpr (std::is_base_of_v<Object, T>)
            field.access = [member](void* owner) -> void* {
                return &(static_cast<T*>(static_cast<Object*>(owner))->*member);
            };
        else
            field.access = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        info_.AddField(std::move(field));
        return *this;
    }

    // Borrowed, so the TypeInfo must outlive the builder; the closures made here capture member
    // pointers and names but not the builder.
    TypeInfo& info_;
};

// Creates T's entry on first use: base first, then the factory, then T's own Describe.
template <class T> TypeInfo& DefineType(const char* qualifiedName, uint8_t frameCallbacks) {
    const TypeInfo* base = nullptr;
    // A type with no Super becomes a root with a null base.
    if constexpr (requires { typename T::Super; }) base = &T::Super::StaticType();
    TypeInfo& info = TypeRegistry::Add(detail::ShortTypeName(qualifiedName), base);
    info.SetFrameCallbacks(frameCallbacks);
    // Abstract types and those without a default constructor get no factory, so they can still be
    // found and described but Create returns null for them.
    if constexpr (std::is_base_of_v<Object, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.SetFactory([]() -> Object* { return new T(); });
    TypeBuilder<T> builder(info);
    T::Describe(builder);
    return info;
}

} // namespace ember
