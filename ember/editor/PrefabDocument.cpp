/*
 * Edits the JSON text of a prefab file through pointers to the descriptions in it. A plain
 * object's components are written in place, while changes to what an instance's prefab brings
 * along go into the instance's "overrides", and the setters choose between the two. Copies and new
 * instances get names free among their siblings, and ids stay unique across the file. Pointers are
 * paths with list positions, so inserting or removing an object shifts those of the siblings after
 * it.
 */
#include "ember/editor/PrefabDocument.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <stdexcept>

namespace ember {

namespace {

using Pointer = JsonText::Pointer;

// "Barrel 3" into "Barrel" and 3; a name without a number has 0.
std::pair<std::string, int> Numbered(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    // Past six digits the whole name counts as unnumbered, which keeps std::stoi within range.
    if (digits == name.size() || name.size() - digits > 6) return {name, 0};
    // The stem keeps its trailing space: "Barrel 3" gives "Barrel " and 3, so FreeName adds a
    // space only when there was no number.
    std::string stem = name.substr(0, digits);
    return {stem, std::stoi(name.substr(digits))};
}

// Every id an object or component below `desc` carries, with where it is written.
void CollectIds(const nlohmann::json& desc, const Pointer& at, std::vector<std::pair<std::string, Pointer>>& ids) {
    if (!desc.is_object()) return;
    // The pointer leads to the id's value, not to its owner, so Duplicate can replace it directly.
    // Ids inside an instance's prefab are not gathered, only those written here.
    if (const auto id = desc.find("id"); id != desc.end() && id->is_string()) ids.emplace_back(*id, at / "id");
    for (const char* list : {"components", "children"}) {
        const auto items = desc.find(list);
        if (items == desc.end() || !items->is_array()) continue;
        for (std::size_t i = 0; i < items->size(); ++i) CollectIds((*items)[i], at / list / i, ids);
    }
}

// Gathers string values at any depth with their places; object keys are walked through but not
// gathered.
void CollectStrings(const nlohmann::json& value, const Pointer& at, std::vector<std::pair<std::string, Pointer>>& out) {
    if (value.is_string()) {
        out.emplace_back(value.get<std::string>(), at);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) CollectStrings(value[i], at / i, out);
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) CollectStrings(*it, at / it.key(), out);
    }
}

} // namespace

PrefabDocument::PrefabDocument(std::string text) : text_(std::move(text)) {
    // The other methods read the root as an object without asking again, so anything else is
    // refused here.
    if (!text_.Value().is_object() || !text_.Value().contains("root") || !text_.Value()["root"].is_object())
        throw std::invalid_argument("a prefab file holds {\"root\": object}");
}

// "props/Barrel.json" gives "Barrel".
std::string PrefabDocument::NameOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool PrefabDocument::IsInstance(const Pointer& desc) const {
    const nlohmann::json& d = Describe(desc);
    return d.is_object() && d.contains("prefab");
}

bool PrefabDocument::OwnsComponents(const ObjectSource& source) const {
    return source.inner.empty() && !IsInstance(source.desc);
}

// A value already under the key is left as it is; the empty one is written only where the key is
// missing.
Pointer PrefabDocument::Ensure(const Pointer& object, const std::string& key, const nlohmann::ordered_json& empty) {
    if (!text_.Contains(object / key)) text_.Set(object, key, empty);
    return object / key;
}

// The outer object must exist before the entry is set in it. The key is a single pointer step, so
// the slash in "Lid/Bolt" does not split it.
Pointer PrefabDocument::Override(const Pointer& instance, const std::string& key) {
    return Ensure(Ensure(instance, "overrides", nlohmann::ordered_json::object()), key,
                  nlohmann::ordered_json::object());
}

void PrefabDocument::SetObjectKey(const ObjectSource& object, const std::string& key,
                                  const nlohmann::ordered_json& value) {
    // An instance's own top object has an empty inner path, so its keys go straight into its
    // description, beside "prefab", and not under "overrides".
    text_.Set(object.inner.empty() ? object.desc : Override(object.desc, object.inner), key, value);
}

void PrefabDocument::SetTransform(const ObjectSource& object, const std::string& key,
                                  const nlohmann::ordered_json& value) {
    const Pointer owner = object.inner.empty() ? object.desc : Override(object.desc, object.inner);
    text_.Set(Ensure(owner, "transform", nlohmann::ordered_json::object()), key, value);
}

// The index counts only for components written in place; an override is keyed by path and type, as
// "Lid/Bolt:Light", or ":Light" for the instance's top object. Asking may write an empty override,
// so a caller should have a field to put in it.
Pointer PrefabDocument::FieldsOf(const ObjectSource& object, int index, const std::string& type) {
    if (OwnsComponents(object)) return object.desc / "components" / static_cast<std::size_t>(index);
    return Override(object.desc, object.inner + ":" + type);
}

void PrefabDocument::SetField(const ObjectSource& object, int index, const std::string& type, const std::string& field,
                              const nlohmann::ordered_json& value) {
    text_.Set(FieldsOf(object, index, type), field, value);
}

// Builds the path by hand instead of calling FieldsOf, which would create the override just by
// looking. Null means the file does not set the field.
const nlohmann::json* PrefabDocument::WrittenField(const ObjectSource& object, int index, const std::string& type,
                                                   const std::string& field) const {
    const Pointer at = OwnsComponents(object) ? object.desc / "components" / static_cast<std::size_t>(index) / field
                                              : object.desc / "overrides" / (object.inner + ":" + type) / field;
    return text_.Contains(at) ? &text_.Value().at(at) : nullptr;
}

void PrefabDocument::ResetField(const ObjectSource& object, int index, const std::string& type,
                                const std::string& field) {
    // Past this point the override entry is known to exist, which the size check below relies on.
    if (!WrittenField(object, index, type, field)) return;
    if (OwnsComponents(object)) {
        text_.Erase(object.desc / "components" / static_cast<std::size_t>(index) / field);
        return;
    }
    // An override left with nothing to change goes too, and so do overrides left empty.
    const Pointer overrides = object.desc / "overrides";
    const Pointer fields = overrides / (object.inner + ":" + type);
    // A size of 1 means the field being reset is the last one, so the whole entry goes with it.
    text_.Erase(Describe(fields).size() == 1 ? fields : fields / field);
    if (Describe(overrides).empty()) text_.Erase(overrides);
}

Pointer PrefabDocument::AddInstance(const Pointer& parent, const std::string& prefab, const std::string& name,
                                    Vector3 localPosition) {
    const Pointer children = Ensure(parent, "children", nlohmann::ordered_json::array());
    // Appending leaves the pointers to the existing children valid.
    const std::size_t index = Describe(children).size();
    nlohmann::ordered_json instance;
    instance["prefab"] = prefab;
    instance["name"] = FreeName(parent, name);
    instance["transform"]["localPosition"] = {JsonText::Number(localPosition.x), JsonText::Number(localPosition.y),
                                              JsonText::Number(localPosition.z)};
    text_.Insert(children, index, instance);
    return children / index;
}

// The description must be an item of a list, since the last step of its pointer is read as a
// number. A copy of children/2 lands at children/3 and later siblings move up one, while the
// original keeps its pointer.
Pointer PrefabDocument::Duplicate(const Pointer& desc) {
    if (desc == Root()) throw std::logic_error("the root of a file has no copy beside it");
    const Pointer list = desc.parent_pointer();
    const std::size_t index = std::stoul(desc.back()) + 1;
    text_.InsertCopy(desc, list, index);
    const Pointer copy = list / index;
    const nlohmann::json& original = Describe(desc);
    std::string name = original.value("name", "");
    if (name.empty()) name = IsInstance(desc) ? NameOf(original.value("prefab", "")) : "GameObject";
    // The original's written name is already taken among the siblings, so a copy of "Barrel 3"
    // becomes "Barrel 4" or the next free number.
    text_.Set(copy, "name", FreeName(list.parent_pointer(), name));

    std::vector<std::pair<std::string, Pointer>> ids;
    CollectIds(Describe(copy), copy, ids);
    std::vector<std::pair<std::string, std::string>> renamed;
    for (const auto& [id, at] : ids) {
        // FreeId reads the file anew each time, so ids already replaced count as taken: copying
        // "door1" and "door2" gives "door3", then "door4".
        const std::string fresh = FreeId(id);
        text_.Replace(at, fresh);
        renamed.emplace_back("#" + id, "#" + fresh);
    }
    // References inside the copy that name its own ids name the copy's.
    std::vector<std::pair<std::string, Pointer>> strings;
    CollectStrings(Describe(copy), copy, strings);
    for (const auto& [value, at] : strings)
        for (const auto& [from, to] : renamed)
            if (value == from || value.starts_with(from + "/")) {
                // With "door1" now "door3", "#door1/Hinge" becomes "#door3/Hinge". "#door12"
                // stays, because the id must end the string or be followed by a slash, and
                // references to ids outside the copy stay too.
                text_.Replace(at, to + value.substr(from.size()));
                break;
            }
    return copy;
}

void PrefabDocument::Remove(const Pointer& desc) {
    if (desc == Root()) throw std::logic_error("the root of a file cannot be removed");
    text_.Erase(desc);
}

// Only names written in the parent's children count; an instance without a written name takes
// none.
std::string PrefabDocument::FreeName(const Pointer& parent, const std::string& base) const {
    std::set<std::string> taken;
    const nlohmann::json& owner = Describe(parent);
    if (const auto children = owner.find("children"); children != owner.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            if (child.is_object() && child.contains("name") && child["name"].is_string()) taken.insert(child["name"]);
    if (!taken.contains(base)) return base;
    const auto [stem, number] = Numbered(base);
    const std::string spaced = number == 0 ? stem + " " : stem;
    // Counting starts at 2 at the lowest, the bare name being the first: "Barrel" leads to "Barrel
    // 2", and "Barrel 3" to "Barrel 4".
    for (int n = std::max(number + 1, 2);; ++n)
        if (!taken.contains(spaced + std::to_string(n))) return spaced + std::to_string(n);
}

// Ids must be free in the whole file, not just among siblings, and are numbered without a space:
// "barrel" leads to "barrel2".
std::string PrefabDocument::FreeId(const std::string& base) const {
    std::vector<std::pair<std::string, Pointer>> ids;
    CollectIds(Describe(Root()), Root(), ids);
    std::set<std::string> taken;
    for (const auto& [id, at] : ids) taken.insert(id);
    if (!taken.contains(base)) return base;
    const auto [stem, number] = Numbered(base);
    for (int n = std::max(number + 1, 2);; ++n)
        if (!taken.contains(stem + std::to_string(n))) return stem + std::to_string(n);
}

// Returns the id already written, or makes one and writes it, so asking can edit the file.
std::string PrefabDocument::IdOf(const Pointer& desc) {
    const nlohmann::json& d = Describe(desc);
    if (const auto id = d.find("id"); id != d.end() && id->is_string()) return *id;
    // A name such as "Barrel 3" gives "barrel3": a word a reference reads easily.
    std::string base;
    // Only the first kept character is lowered and the rest keep their case: "Big Barrel 3" gives
    // "bigBarrel3".
    for (const char c : d.value("name", IsInstance(desc) ? NameOf(d.value("prefab", "")) : std::string("object")))
        if (std::isalnum(static_cast<unsigned char>(c)))
            base += base.empty() ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
    // A name with no letters or digits leaves the base empty and falls back to "object".
    const std::string id = FreeId(base.empty() ? "object" : base);
    text_.Set(desc, "id", id);
    return id;
}

} // namespace ember
