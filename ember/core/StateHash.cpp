/*
 * Folds the state of a world into one 64-bit number, byte by byte, so the order in which parts go
 * in shapes the result. AddWorld walks the scene twice: the first walk numbers every object and
 * component, the second hashes their properties and reflected fields. Each field passes through
 * its codec twice, first with Referents to list the objects it points to, then with FieldHash to
 * feed in its value. Both rely on one table of places, and an object must be in it before a
 * reference to it is hashed.
 */
#include "ember/core/StateHash.h"

#include "ember/core/Behaviour.h"
#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/ResponseCall.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/reflect/FieldVisitor.h"
#include "ember/reflect/ObjectRemap.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <unordered_map>
#include <vector>

namespace ember {

namespace {

// The 64-bit FNV prime; with the header's starting value and the loop in AddBytes it makes up
// FNV-1a.
constexpr uint64_t kPrime = 0x100000001b3ull;
// All bits set, which no place reaches since places count up from 0. A root thus differs from a
// child of the object at place 0.
constexpr uint64_t kNoParent = ~0ull;

// Lists the objects a field refers to, wherever they sit in it (lists, records, response lists): asked to map
// each one, it keeps it where it is.
class Referents final : public ObjectRemap {
public:
    // Nulls are left out. An object met twice is listed twice, which does no harm: AddWorld's
    // emplace ignores an id it already has.
    Object* Map(Object* original) const override {
        if (original) ids.push_back(original->GetInstanceID());
        return original;
    }
    // Mutable because Map is const in the interface, yet collecting is this class's whole purpose.
    mutable std::vector<int> ids;
};

using Places = std::unordered_map<int, uint64_t>;

// A field goes in as content's JSON holds it, so that fingerprints stay those of runs before: a kind (in the order of
// the JSON library's value types), then the value; a record's members sorted by name, each name once.
enum class Kind : uint64_t { Null = 0, Record = 1, List = 2, Text = 3, Flag = 4, Whole = 5, Decimal = 7 };

// A kind goes in before each value, so true (4, 1) and the whole number 1 (5, 1) differ. Lists and
// records also put in their size, so nested ones cannot run into each other.
class FieldHash final : public FieldVisitor {
public:
    FieldHash(StateHash& hash, const Places& places) : hash_(hash), places_(places) {}

    void Value(bool& v) override {
        Put(Kind::Flag);
        hash_.Add(v ? 1u : 0u);
    }
    void Value(int& v) override { Whole(v); }
    void Value(float& v) override { Decimal(v); }
    void Value(std::string& v) override { Text(v); }
    void Value(Vector2& v) override { Decimals({v.x, v.y}); }
    void Value(Vector3& v) override { Decimals({v.x, v.y, v.z}); }
    // Hashed as three Euler angles, unlike the transform's own rotation in AddWorld, which goes in
    // by its four components.
    void Value(Quaternion& v) override {
        const Vector3 e = v.eulerAngles();
        Decimals({e.x, e.y, e.z});
    }
    void Value(Color& v) override { Decimals({v.r, v.g, v.b, v.a}); }
    // The name of the first choice with this value goes in, so renumbering an enum keeps the
    // fingerprint. A value that matches no choice goes in as a number.
    void Enum(int& v, const std::string&, std::span<const Choice> choices) override {
        for (const Choice& choice : choices)
            if (choice.value == v) return Text(choice.name);
        Whole(v);
    }
    void Mask(int& bits, int (*)(std::string_view)) override { Whole(bits); }
    void Items(List& list) override {
        Put(Kind::List);
        hash_.Add(list.Size());
        for (size_t i = 0; i < list.Size(); ++i) list.EntryCodec().Visit(list.At(i), *this);
    }
    void Fields(Record& record) override {
        void* held = record.Get();
        if (!held) return Put(Kind::Null);
        std::map<std::string, Member> sorted;
        // The map sorts by name, so the order of declaration has no effect; of two members with
        // one name the later one wins.
        for (Member& member : record.MembersOf(held)) sorted.insert_or_assign(member.name, member);
        Put(Kind::Record);
        hash_.Add(sorted.size());
        for (auto& [name, member] : sorted) {
            hash_.Add(name);
            member.codec->Visit(member.at, *this);
        }
    }
    void Refers(Reference& reference) override { Place(reference.Get()); }
    // Writes each call as a record by hand, with its keys in the sorted order that Fields would
    // give: argument, component, method, target. A key added here must keep that order and be
    // counted in the size.
    void Calls(std::vector<ResponseCall>& calls, bool) override {
        Put(Kind::List);
        hash_.Add(calls.size());
        for (const ResponseCall& call : calls) {
            const Object* target = call.target.Get();
            const Object* objectArgument = call.objectArgument.Get();
            // A live object argument goes before whatever the variant holds. A variant that is
            // empty, or holds an object pointer while the reference is null, counts as no
            // argument.
            const bool argument = objectArgument || (!std::holds_alternative<std::monostate>(call.argument) &&
                                                     !std::holds_alternative<Object*>(call.argument));
            Put(Kind::Record);
            // Method and target are written even when null, hence the 2. A call with a target and
            // no argument has 3 members.
            hash_.Add(uint64_t{2} + (target ? 1 : 0) + (argument ? 1 : 0));
            if (argument) {
                hash_.Add(std::string_view("argument"));
                if (objectArgument)
                    Place(objectArgument);
                else if (const auto* f = std::get_if<float>(&call.argument))
                    Decimal(*f);
                else if (const auto* i = std::get_if<int>(&call.argument))
                    Whole(*i);
                else if (const auto* b = std::get_if<bool>(&call.argument)) {
                    Put(Kind::Flag);
                    hash_.Add(*b ? 1u : 0u);
                } else
                    Text(std::get<std::string>(call.argument));
            }
            if (target) {
                hash_.Add(std::string_view("component"));
                Text(target->GetType().Name());
            }
            hash_.Add(std::string_view("method"));
            Text(call.method ? call.method->name : std::string());
            hash_.Add(std::string_view("target"));
            Place(target);
        }
    }

private:
    void Put(Kind kind) { hash_.Add(static_cast<uint64_t>(kind)); }
    // Widening keeps the sign, so -1 goes in as 64 set bits.
    void Whole(int64_t v) {
        Put(Kind::Whole);
        hash_.Add(static_cast<uint64_t>(v));
    }
    // A float widens to double exactly, so no rounding enters the fingerprint.
    void Decimal(float v) {
        Put(Kind::Decimal);
        hash_.AddDouble(v);
    }
    void Decimals(std::initializer_list<float> values) {
        Put(Kind::List);
        hash_.Add(values.size());
        for (const float v : values) Decimal(v);
    }
    void Text(std::string_view v) {
        Put(Kind::Text);
        hash_.Add(v);
    }
    // An object by its place, never its id.
    void Place(const Object* object) {
        if (!object) return Put(Kind::Null);
        Put(Kind::Whole);
        // Throws std::out_of_range for an object without a place, which is why AddWorld runs
        // Referents over a field before hashing it.
        hash_.Add(places_.at(object->GetInstanceID()));
    }

    StateHash& hash_;
    const Places& places_;
};

void AddVector(StateHash& hash, const Vector3& v) {
    hash.AddFloat(v.x);
    hash.AddFloat(v.y);
    hash.AddFloat(v.z);
}

} // namespace

// The xor comes before the multiplication, and the product wraps at 64 bits; both are part of the
// result.
void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
}

// Shifts take the lowest byte first whatever the machine's byte order: 0x0102 goes in as 02, 01
// and six zeros.
void StateHash::Add(uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

// The length goes first, so "ab" then "c" differs from "a" then "bc".
void StateHash::Add(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
}

// By bits, 0 and -0 differ though they compare equal. The 32 bits are widened, so a float also
// takes eight bytes.
void StateHash::AddFloat(float value) { Add(std::bit_cast<uint32_t>(value)); }

void StateHash::AddDouble(double value) { Add(std::bit_cast<uint64_t>(value)); }

void StateHash::AddWorld(const World& world) {
    // Referenced objects read as their places: scene objects and components in creation order, then anything else
    // (assets) in the order the walk first meets it.
    Places places;
    world.ForEachObject([&](const GameObject& go) {
        // The size is read before the insertion, so places run without gaps: an object with two
        // components takes 0, 1 and 2, and the next object takes 3.
        places.emplace(go.GetInstanceID(), places.size());
        for (const auto& c : go.components()) places.emplace(c->GetInstanceID(), places.size());
    });
    Add(places.size());
    world.ForEachObject([&](const GameObject& go) {
        Add(go.name());
        Add(go.tag());
        Add(static_cast<uint64_t>(go.layer()));
        Add(go.activeSelf() ? 1u : 0u);
        const Transform& t = go.transform();
        const GameObject* parent = go.Parent();
        // A parent is a scene object too, so the first walk has numbered it even if it was created
        // after its child.
        Add(parent ? places.at(parent->GetInstanceID()) : kNoParent);
        AddVector(*this, t.localPosition());
        const Quaternion r = t.localRotation();
        for (const float f : {r.x, r.y, r.z, r.w}) AddFloat(f);
        AddVector(*this, t.localScale());
        for (const auto& c : go.components()) {
            const TypeInfo& type = c->GetType();
            Add(type.Name());
            if (c->isBehaviour()) Add(static_cast<const Behaviour&>(*c).enabled() ? 1u : 0u);
            for (const FieldInfo* field : type.AllFields()) {
                Add(field->name);
                void* const at = field->access(c.get());
                Referents referents;
                field->codec->Remap(at, referents);
                // Known objects keep their places; a new one takes the next number, which then
                // holds for the rest of the walk.
                for (const int id : referents.ids) places.emplace(id, places.size());
                FieldHash fieldHash(*this, places);
                field->codec->Visit(at, fieldHash);
            }
        }
    });
}

void StateHash::AddRandomAndClock() {
    for (const uint32_t word : Random::State()) Add(word);
    Add(Time::frameCount());
    AddDouble(Time::timeAsDouble());
}

std::string StateHash::Hex(uint64_t value) {
    // Sixteen digits and the closing zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace ember
