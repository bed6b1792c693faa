// PrefabDocument: a prefab or level file ({"root": object}) as its objects: the edits a designer makes, each
// written where the content format keeps it. A plain object's own keys, transform and component fields change
// in its description; an object a prefab instance brings along changes through the instance's overrides. New
// objects are prefab instances; a copy is written as the original was, with its ids made unique.
#pragma once

#include "ember/editor/JsonText.h"
#include "ember/editor/ObjectSource.h"
#include "ember/math/Vector3.h"

#include <string>

namespace ember {

class PrefabDocument {
public:
    // Throws std::invalid_argument when the text is not JSON or holds no {"root": object}.
    explicit PrefabDocument(std::string text);

    const JsonText& text() const { return text_; }
    static JsonText::Pointer Root() { return JsonText::Pointer("/root"); }
    // The name a content path gives what it holds ("prefabs/stage/Barrel": "Barrel").
    static std::string NameOf(const std::string& path);
    const nlohmann::json& Describe(const JsonText::Pointer& desc) const { return text_.Value().at(desc); }
    bool IsInstance(const JsonText::Pointer& desc) const;
    // Whether the object's own description holds its components (a plain object), rather than overrides.
    bool OwnsComponents(const ObjectSource& source) const;

    // "name", "tag", "layer" or "active".
    void SetObjectKey(const ObjectSource& object, const std::string& key, const nlohmann::ordered_json& value);
    // "localPosition", "localRotation" or "localScale".
    void SetTransform(const ObjectSource& object, const std::string& key, const nlohmann::ordered_json& value);
    // A field of the object's component: a plain object's `index`-th component of its description, else the
    // first component of `type`, through the overrides.
    void SetField(const ObjectSource& object, int index, const std::string& type, const std::string& field,
                  const nlohmann::ordered_json& value);
    // Takes the field back to what the prefab or the type gives it.
    void ResetField(const ObjectSource& object, int index, const std::string& type, const std::string& field);
    // The value the file writes for a field, or null when it writes none.
    const nlohmann::json* WrittenField(const ObjectSource& object, int index, const std::string& type,
                                       const std::string& field) const;

    // A prefab instance as the last child of a plain object; returns its description.
    JsonText::Pointer AddInstance(const JsonText::Pointer& parent, const std::string& prefab, const std::string& name,
                                  Vector3 localPosition);
    // A copy right after the original, named like it with the next free number; returns its description.
    JsonText::Pointer Duplicate(const JsonText::Pointer& desc);
    void Remove(const JsonText::Pointer& desc);

    // `base` with the first number that no child of `parent` carries ("Barrel 3" gives "Barrel 4").
    std::string FreeName(const JsonText::Pointer& parent, const std::string& base) const;
    // An id no object or component of the file has; `base` when it is free.
    std::string FreeId(const std::string& base) const;
    // The id of the described object, given one first when it has none (so a reference can name it).
    std::string IdOf(const JsonText::Pointer& desc);

private:
    // The override object for `key` ("Lid", "Lid:Type", ":Type") of an instance, made when missing.
    JsonText::Pointer Override(const JsonText::Pointer& instance, const std::string& key);
    JsonText::Pointer Ensure(const JsonText::Pointer& object, const std::string& key,
                             const nlohmann::ordered_json& empty);
    JsonText::Pointer FieldsOf(const ObjectSource& object, int index, const std::string& type);

    JsonText text_;
};

} // namespace ember
