// FieldVisitor: a field's value told kind by kind, on its own storage, so that code which knows no field's C++ type
// can read, write or fingerprint any of them (content files, the state hash). Lists and records come with an
// accessor to walk or replace their entries; a replacement is built aside and kept only once it is complete.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class FieldCodec;
class Object;
class TypeInfo;
struct Color;
struct Quaternion;
struct ResponseCall;
struct Vector2;
struct Vector3;

class FieldVisitor {
public:
    struct Choice {
        const char* name;
        int value;
    };

    class List {
    public:
        virtual ~List() = default;
        virtual const FieldCodec& EntryCodec() const = 0;
        virtual size_t Size() const = 0;
        virtual void* At(size_t index) = 0;
        // The list becomes `count` fresh entries, each set by fill(entry, index).
        virtual void Replace(size_t count, const std::function<void(void* entry, size_t index)>& fill) = 0;
    };

    struct Member {
        std::string name;
        const FieldCodec* codec;
        void* at;
    };

    class Record {
    public:
        virtual ~Record() = default;
        // What content must write for it ("an object of Wave fields") and what a key it lacks is ("unknown field
        // of Wave").
        virtual std::string Expected() const = 0;
        virtual std::string Unknown() const = 0;
        // Null for a shared record that holds none.
        virtual void* Get() = 0;
        // The members content sets, in order: editor fields, base first.
        virtual std::vector<Member> MembersOf(void* record) const = 0;
        // The record becomes a fresh one that fill sets, member by member.
        virtual void Replace(const std::function<void(void* fresh)>& fill) = 0;
    };

    class Reference {
    public:
        virtual ~Reference() = default;
        virtual const TypeInfo& Target() const = 0;
        virtual Object* Get() const = 0;
        // Keeps the object only when it is of Target's type.
        virtual void Set(Object* object) = 0;
    };

    virtual ~FieldVisitor() = default;
    virtual void Value(bool& value) = 0;
    virtual void Value(int& value) = 0;
    virtual void Value(float& value) = 0;
    virtual void Value(std::string& value) = 0;
    virtual void Value(Vector2& value) = 0;
    virtual void Value(Vector3& value) = 0;
    virtual void Value(Quaternion& value) = 0;
    virtual void Value(Color& value) = 0;
    // An enumeration's value as its number, with the names it takes.
    virtual void Enum(int& value, const std::string& typeName, std::span<const Choice> choices) = 0;
    // A set of layers as bits; content may name the layers instead, which layerOf turns into bit numbers (-1: none).
    virtual void Mask(int& bits, int (*layerOf)(std::string_view name)) = 0;
    virtual void Items(List& list) = 0;
    virtual void Fields(Record& record) = 0;
    virtual void Refers(Reference& reference) = 0;
    // A response list's wired calls; `passesObject`: the list hands a scene object on to the methods that take one.
    virtual void Calls(std::vector<ResponseCall>& calls, bool passesObject) = 0;
};

} // namespace ember
