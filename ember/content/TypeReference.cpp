/*
 * Writes the plain-text reference of the reflected types: List names them by kind, and Describe
 * gives one type's fields, defaults, methods, rules and needs. Everything comes from the type
 * registry, so the text follows what is registered. Defaults are read from a real instance, which
 * a Specimen makes in a scratch world of its own. Methods, rules and needs are gathered by walking
 * from the type up through its bases, so the type's own entries come first.
 */
#include "ember/content/TypeReference.h"

#include "ember/core/Asset.h"
#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/reflect/TypeRegistry.h"
#include "ember/serial/FieldJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ember {

namespace {

enum class Kind { Component, Asset, Record, Other };

// The order of the tests matters: Component and Asset are picked out first, and whatever is not an
// Object at all is a record. Types that cannot be created are Other, and so is Transform, which an
// object description sets through its own "transform" key instead of its component list.
Kind KindOf(const TypeInfo& type) {
    if (type.IsA(Component::StaticType()))
        return type.CanCreate() && &type != &Transform::StaticType() ? Kind::Component : Kind::Other;
    if (type.IsA(Asset::StaticType())) return type.CanCreate() ? Kind::Asset : Kind::Other;
    if (!type.IsA(Object::StaticType())) return Kind::Record;
    return Kind::Other;
}

const char* KindName(Kind kind) {
    switch (kind) {
    case Kind::Component: return "component";
    case Kind::Asset: return "data asset";
    case Kind::Record: return "record";
    case Kind::Other: break;
    }
    return "type";
}

// Nearest base first and without the type itself: for C derived from B derived from A the line is
// "B > A".
std::string Lineage(const TypeInfo& type) {
    std::string line;
    for (const TypeInfo* base = type.Base(); base; base = base->Base())
        line += (line.empty() ? "" : " > ") + base->Name();
    return line;
}

// A fresh instance of an object type, to read its defaults from; records and abstract types have none.
class Specimen {
public:
    explicit Specimen(const TypeInfo& type) : world_(World::Clocks::Keep) {
        if (KindOf(type) == Kind::Component) {
            GameObject& holder = world_.CreateGameObject("Specimen");
            // Switched off before the component is added, so that reading its defaults does not
            // set it running.
            holder.SetActive(false);
            object_ = &holder.AddComponent(type);
        } else if (KindOf(type) == Kind::Asset) {
            object_ = &world_.AddAsset(std::unique_ptr<Object>(type.Create()));
        }
    }
    // Null for records and for types of kind Other; Describe then leaves the defaults out. The
    // pointer is good only while the Specimen lives, since its world owns the instance.
    void* Owner() const { return object_; }

private:
    World world_;
    Object* object_ = nullptr;
};

} // namespace

std::string TypeReference::List() {
    std::vector<const TypeInfo*> types = TypeRegistry::All();
    std::sort(types.begin(), types.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
    std::string text;
    // Kind::Other is left out, so abstract types and Transform are not listed, though Describe
    // still finds them by name.
    for (const Kind kind : {Kind::Component, Kind::Asset, Kind::Record}) {
        text += fmt::format("{}s:\n", KindName(kind));
        for (const TypeInfo* type : types)
            if (KindOf(*type) == kind)
                text += type->Base() ? fmt::format("  {} (base {})\n", type->Name(), type->Base()->Name())
                                     : fmt::format("  {}\n", type->Name());
    }
    text += "meltfire types TYPE: one type's fields, methods and rules\n";
    return text;
}

std::optional<std::string> TypeReference::Describe(const std::string& name) {
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type) return std::nullopt;
    const Kind kind = KindOf(*type);
    std::string text = fmt::format("{}: {}", type->Name(), KindName(kind));
    if (type->Base()) text += " (" + Lineage(*type) + ")";
    text += "\n";

    // Has to stay alive through the field loop below, which reads the defaults out of it.
    const Specimen specimen(*type);
    std::vector<const FieldInfo*> fields = type->AllFields();
    // Fields not meant for the editor go before the width is measured, so a long hidden name does
    // not widen the column.
    std::erase_if(fields, [](const FieldInfo* f) { return !f->editor; });
    text += fields.empty() ? "fields: none that content sets\n" : "fields (a field left out keeps its default):\n";
    // Names are padded to the longest one so the codec names line up: with "hp" and "speed" the
    // width is 5, and "hp" gets three extra spaces.
    size_t width = 0;
    for (const FieldInfo* field : fields) width = std::max(width, field->name.size());
    for (const FieldInfo* field : fields) {
        std::string line = fmt::format("  {:<{}}  {}", field->name, width, field->codec->TypeName());
        if (void* owner = specimen.Owner())
            line += "  default " + FieldJson::Write(*field->codec, field->access(owner)).dump();
        if (!field->meaning.empty()) line += "  " + field->meaning;
        text += line + "\n";
    }

    std::string methods;
    for (const TypeInfo* t = type; t; t = t->Base())
        for (const MethodInfo& method : t->Methods()) {
            // Indexed by the value of ArgKind, so the texts must keep the order of that enum, and
            // a new kind needs an entry here. An object argument shows its type's name when one is
            // set, else "object".
            static constexpr const char* kArgs[] = {"", "float", "int", "bool", "string", "object"};
            const std::string arg = method.arg == ArgKind::Object && method.argType
                                        ? method.argType->Name()
                                        : kArgs[static_cast<int>(method.arg)];
            methods += fmt::format("  {}({})\n", method.name, arg);
        }
    if (!methods.empty()) text += "methods response lists may call:\n" + methods;

    std::string rules;
    for (const TypeInfo* t = type; t; t = t->Base())
        for (const std::string& rule : t->RuleTexts()) rules += "  " + rule + "\n";
    if (!rules.empty()) text += "rules:\n" + rules;

    // Indexed by the value of ComponentNeed::Place, so order and count must match that enum.
    static constexpr const char* kPlaces[] = {
        "the object it names",        "the parent of the object it names", "its object or an active one below it",
        "its object or one above it", "each child of its object",          "anywhere in its scene"};
    std::string needs;
    for (const TypeInfo* t = type; t; t = t->Base()) {
        // A need of the type itself has no field that names an object, so Place::Object reads "its
        // object" here instead of the first text of the table.
        for (const ComponentNeed& need : t->OwnObjectNeeds())
            needs += fmt::format("  {} on {}\n", need.type().Name(),
                                 need.place == ComponentNeed::Place::Object ? "its object"
                                                                            : kPlaces[static_cast<int>(need.place)]);
        for (const FieldInfo& field : t->OwnFields())
            for (const ComponentNeed& need : field.needs)
                needs += fmt::format("  {}: {} on {}\n", field.name, need.type().Name(),
                                     kPlaces[static_cast<int>(need.place)]);
    }
    if (!needs.empty()) text += "needs (the game takes these without a check):\n" + needs;
    return text;
}

} // namespace ember
