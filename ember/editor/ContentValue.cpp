/*
 * Turns the JSON that codecs make from live objects into the JSON a level file holds, walking the
 * value by the name of its kind. Lists and records recurse down to plain numbers, which are
 * narrowed back to floats, and to references, which are looked up by instance id and then named by
 * asset path, by id or by a path into a prefab instance. Naming an object can give it an id, so
 * the document passed in may change along the way; the level is only read, and it must still hold
 * the entries that the instance ids came from.
 */
#include "ember/editor/ContentValue.h"

#include "ember/content/LoadedContent.h"
#include "ember/core/Component.h"
#include "ember/core/World.h"
#include "ember/reflect/TypeRegistry.h"

#include <cmath>
#include <stdexcept>

namespace ember {

namespace {

constexpr const char* kReference = "reference to ";
constexpr const char* kList = "list of ";

// `steps` per unit, when not 0, rounds each number to the nearest of them.
nlohmann::ordered_json Numbers(const nlohmann::json& live, float steps) {
    // The live double is a widened float, 0.1 arriving as 0.10000000149, so it is narrowed before
    // it is written. With 1000 steps, 1.23456 becomes 1234.56, rounds to 1235 and is written as
    // 1.235.
    if (live.is_number_float()) {
        float value = live.get<float>();
        if (steps > 0.0f) value = std::round(value * steps) / steps;
        return JsonText::Number(value);
    }
    if (live.is_array()) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const nlohmann::json& item : live) out.push_back(Numbers(item, steps));
        return out;
    }
    // Integers, strings, booleans and null pass through unchanged.
    return live;
}

} // namespace

nlohmann::ordered_json ContentValue::Placement(Vector3 value) {
    return Numbers({value.x, value.y, value.z}, 1000.0f);
}

Object* ContentValue::Named(const nlohmann::json& live) {
    // Null, which is how "None" is stored, ends here, as does anything else that is not an id.
    if (!live.is_number_integer()) return nullptr;
    const int id = live.get<int>();
    Object* found = nullptr;
    World::Current().ForEachObject([&](GameObject& go) {
        // The walk has no early exit, so once something is found the remaining objects are skipped
        // here.
        if (found) return;
        if (go.GetInstanceID() == id) found = &go;
        for (const auto& component : go.components())
            if (component->GetInstanceID() == id) found = component.get();
    });
    if (!found)
        World::Current().Service<LoadedContent>().ForEachAsset([&](const std::string&, Object& asset) {
            if (asset.GetInstanceID() == id) found = &asset;
        });
    return found;
}

nlohmann::ordered_json ContentValue::Reference(const Object* object) {
    if (!object) return nullptr;
    const LoadedContent& content = World::Current().Service<LoadedContent>();
    // Assets are named by path before the level is searched, since they have no entry there.
    if (const std::string* path = content.PathOf(*object)) return {{"asset", *path}};
    const auto* go = dynamic_cast<const GameObject*>(object);
    // A component is found through the object that carries it; its type name is added to the
    // reference afterwards.
    if (const auto* component = dynamic_cast<const Component*>(object)) go = &component->gameObject();
    const EditedLevel::Entry* entry = go ? level_.Find(*go) : nullptr;
    if (!entry) throw std::invalid_argument(object->name() + " is not part of " + level_.file());
    if (entry->source.inner.empty()) {
        const std::string id = document_.IdOf(entry->source.desc);
        if (dynamic_cast<const Component*>(object)) return {{"ref", "#" + id}, {"component", object->GetType().Name()}};
        return "#" + id;
    }
    // Inside a prefab instance, by the id the prefab gives it, or its object.
    const EditedLevel::Entry* instance = level_.Find(ObjectSource{entry->source.desc, {}});
    const std::string prefab = document_.Describe(entry->source.desc).value("prefab", "");
    const LoadedContent::Template* made = content.FindTemplate(prefab);
    // Dereferences both instance and made, so it may run only after the check below has found
    // them.
    const auto innerId = [&](const Object& inner) -> const std::string* {
        const LoadedContent::Address address = LoadedContent::AddressOf(inner, *instance->object);
        for (const auto& [id, at] : made->ids)
            if (at == address) return &id;
        return nullptr;
    };
    if (instance && made) {
        const std::string prefix = "#" + document_.IdOf(entry->source.desc) + "/";
        if (const std::string* id = innerId(*object)) return prefix + *id;
        // A component without an id of its own falls back to its object's id plus the component's
        // type.
        if (const std::string* id = go != object ? innerId(*go) : nullptr)
            return {{"ref", prefix + *id}, {"component", object->GetType().Name()}};
    }
    throw std::invalid_argument(object->name() + " has no id in " + prefab + ", so " + level_.file() +
                                " cannot name it");
}

nlohmann::ordered_json ContentValue::Of(const nlohmann::json& live, const std::string& type) {
    if (type.starts_with(kReference)) return Reference(Named(live));
    if (type.starts_with(kList)) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        // "list of reference to Image" loses its first prefix, and each item is then handled as
        // "reference to Image".
        for (const nlohmann::json& item : live) out.push_back(Of(item, type.substr(std::string(kList).size())));
        return out;
    }
    if (type == "Quaternion") return Numbers(live, 1000.0f);
    const TypeInfo* record = TypeRegistry::Find(type);
    // Types derived from Object are excluded because they are pointed at, not written out field by
    // field.
    if (record && live.is_object() && !record->IsA(Object::StaticType())) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const FieldInfo* field : record->AllFields())
            if (field->editor && live.contains(field->name))
                out[field->name] = Of(live[field->name], field->codec->TypeName());
        return out;
    }
    return Numbers(live, 0.0f);
}

} // namespace ember
