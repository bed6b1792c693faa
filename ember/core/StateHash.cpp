#include "ember/core/StateHash.h"

#include "ember/core/Behaviour.h"
#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cstdio>
#include <unordered_map>

namespace ember {

namespace {

constexpr uint64_t kPrime = 0x100000001b3ull;
// Stands for a referenced object outside the scene (an asset) or gone: its id says nothing stable.
constexpr uint64_t kOutsideScene = ~0ull;

// Fields that hold references write instance ids; the hash reads them as places in creation order instead.
bool HoldsReferences(const FieldInfo& field) {
    const std::string type = field.codec->TypeName();
    return type.find("reference") != std::string::npos || type.starts_with("ResponseList");
}

void AddReferences(StateHash& hash, const nlohmann::json& value, const std::unordered_map<int, uint64_t>& places) {
    if (value.is_number_integer()) {
        const auto it = places.find(value.get<int>());
        hash.Add(it == places.end() ? kOutsideScene : it->second);
    } else if (value.is_structured()) {
        hash.Add(value.size());
        for (const auto& item : value.items()) {
            if (value.is_object()) hash.Add(item.key());
            AddReferences(hash, item.value(), places);
        }
    } else {
        hash.AddJson(value);
    }
}

void AddVector(StateHash& hash, const Vector3& v) {
    hash.AddFloat(v.x);
    hash.AddFloat(v.y);
    hash.AddFloat(v.z);
}

} // namespace

void StateHash::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
}

void StateHash::Add(uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHash::Add(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
}

void StateHash::AddFloat(float value) { Add(std::bit_cast<uint32_t>(value)); }

void StateHash::AddDouble(double value) { Add(std::bit_cast<uint64_t>(value)); }

void StateHash::AddJson(const nlohmann::json& value) {
    using Kind = nlohmann::json::value_t;
    Add(static_cast<uint64_t>(value.type()));
    switch (value.type()) {
    case Kind::boolean: Add(value.get<bool>() ? 1u : 0u); break;
    case Kind::number_integer: Add(static_cast<uint64_t>(value.get<int64_t>())); break;
    case Kind::number_unsigned: Add(value.get<uint64_t>()); break;
    case Kind::number_float: AddDouble(value.get<double>()); break;
    case Kind::string: Add(value.get_ref<const std::string&>()); break;
    case Kind::array:
    case Kind::object:
        Add(value.size());
        for (const auto& item : value.items()) {
            if (value.is_object()) Add(item.key());
            AddJson(item.value());
        }
        break;
    default: break;
    }
}

void StateHash::AddWorld(const World& world) {
    std::unordered_map<int, uint64_t> places;
    world.ForEachObject([&](const GameObject& go) {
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
        Add(parent ? places.at(parent->GetInstanceID()) : kOutsideScene);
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
                const nlohmann::json value = field->codec->Write(field->access(c.get()));
                if (HoldsReferences(*field))
                    AddReferences(*this, value, places);
                else
                    AddJson(value);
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
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

} // namespace ember
