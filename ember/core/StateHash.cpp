/*
 * Folds the world's objects, their reflected fields, the random state and the clock into one
 * running 64-bit hash. The typed Add functions turn values into bytes for AddBytes, and AddJson
 * walks a field's written form. AddWorld makes two passes: the first numbers the scene objects and
 * components, the second hashes them, with references replaced by those numbers. Instance ids keep
 * rising for the life of the process, so hashing them directly would make equal scenes differ. The
 * order of calls is part of the result.
 */
#include "ember/core/StateHash.h"

#include "ember/core/Behaviour.h"
#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/reflect/ObjectRemap.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdio>
#include <vector>

namespace ember {

namespace {

constexpr uint64_t kPrime = 0x100000001b3ull;
// Cannot clash with a real place, since places count up from 0.
constexpr uint64_t kNoParent = ~0ull;

// Lists the objects a field refers to, wherever they sit in it (lists, records, response lists): asked to map
// each one, it keeps it where it is.
class Referents final : public ObjectRemap {
public:
    Object* Map(Object* original) const override {
        if (original) ids.push_back(original->GetInstanceID());
        return original;
    }
    // Mutable because Map is const in the interface yet has to record what it meets.
    mutable std::vector<int> ids;
};

void AddVector(StateHash& hash, const Vector3& v) {
    hash.AddFloat(v.x);
    hash.AddFloat(v.y);
    hash.AddFloat(v.z);
}

} // namespace

void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each byte is mixed in before the multiplication, so the same bytes in another order
    // generally give another hash.
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
}

void StateHash::Add(uint64_t value) {
    unsigned char bytes[8];
    // Lowest byte first by shifting, so the byte order of the machine does not affect the hash.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHash::Add(std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Add(text.size());
    AddBytes(text.data(), text.size());
}

// Hashes the exact bits, so 0 and -0 count as different although they compare equal.
void StateHash::AddFloat(float value) { Add(std::bit_cast<uint32_t>(value)); }

void StateHash::AddDouble(double value) { Add(std::bit_cast<uint64_t>(value)); }

void StateHash::AddJson(const nlohmann::json& value) { AddJson(value, nullptr); }

void StateHash::AddJson(const nlohmann::json& value, const Places* places) {
    using Kind = nlohmann::json::value_t;
    // The kind goes first, so that an empty array and an empty object, which both add size 0,
    // still differ.
    Add(static_cast<uint64_t>(value.type()));
    switch (value.type()) {
    case Kind::boolean: Add(value.get<bool>() ? 1u : 0u); break;
    case Kind::number_integer:
    case Kind::number_unsigned: {
        // Without places the iterator is only a placeholder; the test below checks places first
        // and never compares it.
        const auto it =
            places && value.is_number_integer() ? places->find(value.get<int64_t>()) : Places::const_iterator{};
        // With places, an id is hashed as its place: id 57 standing at place 3 adds 3. A number
        // not found there is hashed as itself.
        Add(places && it != places->end() ? it->second : value.get<uint64_t>());
        break;
    }
    case Kind::number_float: AddDouble(value.get<double>()); break;
    case Kind::string: Add(value.get_ref<const std::string&>()); break;
    case Kind::array:
    case Kind::object:
        Add(value.size());
        for (const auto& item : value.items()) {
            if (value.is_object()) Add(item.key());
            AddJson(item.value(), places);
        }
        break;
    default: break;
    }
}

void StateHash::AddWorld(const World& world) {
    // Referenced objects read as their places: scene objects and components in creation order, then anything else
    // (assets) in the order the walk first meets it.
    Places places;
    // This pass must finish first, because a parent or a field may point to an object that comes
    // later. If the first object has two components, they take places 1 and 2 after its own 0, and
    // the next object gets 3.
    world.ForEachObject([&](const GameObject& go) {
        places.emplace(go.GetInstanceID(), places.size());
        for (const auto& c : go.components()) places.emplace(c->GetInstanceID(), places.size());
    });
    Add(places.size());
    Places referenced;
    world.ForEachObject([&](const GameObject& go) {
        Add(go.name());
        Add(go.tag());
        Add(static_cast<uint64_t>(go.layer()));
        Add(go.activeSelf() ? 1u : 0u);
        const Transform& t = go.transform();
        const GameObject* parent = go.Parent();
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
                // The codec knows where references sit inside the field, so a remap that changes
                // nothing is used to collect their ids.
                field->codec->Remap(at, referents);
                referenced.clear();
                // The inner emplace returns the existing place, or gives an object not met before
                // the next free one. Only this field's ids go into referenced.
                for (const int id : referents.ids)
                    referenced.emplace(id, places.emplace(id, places.size()).first->second);
                // A field without references passes no places, so its plain integers are never
                // taken for ids.
                AddJson(field->codec->Write(at), referenced.empty() ? nullptr : &referenced);
            }
        }
    });
}

void StateHash::AddRandomAndClock() {
    // Reads the generator's words without drawing, so taking a hash does not change the run.
    for (const uint32_t word : Random::State()) Add(word);
    Add(Time::frameCount());
    AddDouble(Time::timeAsDouble());
}

std::string StateHash::Hex(uint64_t value) {
    // Sixteen digits and the terminator; leading zeros are kept, so 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace ember
