// ContentValue: a field's value as its codec writes it from a live object (references by instance id, floats
// widened to doubles, turns as euler angles) turned into what the file writes: references as the level names them
// ("#id", "#instance/inner", {"asset": path}), floats as a designer writes them, angles to a thousandth of a degree.
// An object the file must name but that has no id yet is given one in the document. Throws std::invalid_argument
// for a reference the level file cannot name (an object outside the level, or inside a prefab without an id).
#pragma once

#include "ember/editor/EditedLevel.h"
#include "ember/math/Vector3.h"

#include <nlohmann/json.hpp>

#include <string>

namespace ember {

class Object;

class ContentValue {
public:
    ContentValue(const EditedLevel& level, PrefabDocument& document) : level_(level), document_(document) {}

    // `type` is the field codec's name of the value's kind ("float", "list of reference to Image"...).
    nlohmann::ordered_json Of(const nlohmann::json& live, const std::string& type);
    nlohmann::ordered_json Reference(const Object* object);

    // The object a live reference names, or null.
    static Object* Named(const nlohmann::json& live);
    // A placement's three numbers as the file writes them: to a thousandth (a millimetre, a thousandth of a degree),
    // which is finer than anyone places by hand and keeps a drag from writing float noise.
    static nlohmann::ordered_json Placement(Vector3 value);

private:
    const EditedLevel& level_;
    PrefabDocument& document_;
};

} // namespace ember
