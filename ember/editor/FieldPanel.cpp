/*
 * Draws the selected object's properties with ImGui and turns what the user does into named edits
 * of the level. Each frame, values are read fresh from the live objects. While a widget is held,
 * most changes go straight to the object as a preview; when it is released, one edit writes the
 * document. Edits rebuild the level and destroy the objects being drawn, so they are put off until
 * drawing has ended and run from Draw. Component fields travel as JSON through DrawValue, which
 * calls itself for lists and records and reports whether a value is untouched, held or done. The
 * flags markWritten_ and resetAsked_ carry a field's state into and out of that recursion.
 */
#include "ember/editor/FieldPanel.h"

#include "ember/content/LoadedContent.h"
#include "ember/content/ProjectSettings.h"
#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/editor/ContentValue.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/TypeRegistry.h"
#include "ember/serial/FieldJson.h"
#include "ember/serial/ReadContext.h"

#include <imgui.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace ember {

namespace {

constexpr const char* kReference = "reference to ";
constexpr const char* kList = "list of ";
constexpr float kIndent = 12.0f;
constexpr float kLabelWidth = 168.0f; // room for the registry's longest field names

// Label colour for values that the file itself writes, as opposed to those that come from a prefab
// or the type.
const ImVec4 kWritten{1.0f, 0.78f, 0.35f, 1.0f};
const ImVec4 kError{1.0f, 0.42f, 0.38f, 1.0f};
const ImVec4 kWarning{1.0f, 0.84f, 0.3f, 1.0f};

// Previews read plain values only; a reference waits for the edit, which names it the way the file does.
class PlainValues final : public ReadContext {
public:
    // References at the top of a field or list are filtered out before a preview starts; this
    // catches those nested inside a record, and the caller swallows the exception.
    Object* ResolveObject(const nlohmann::json&, const TypeInfo&) override {
        throw ContentError("a reference is not previewed");
    }
};

// The value a new list item or a missing record field starts with, in the shape the codec writes.
// A record starts as an empty object, and DrawValue fills in its fields when it is opened.
nlohmann::json DefaultOf(const std::string& type, const FieldCodec* codec) {
    // Where a codec offers choices, the first one is used, since an empty string might not be
    // among them.
    if (codec && !codec->Choices().empty()) return codec->Choices().front();
    if (type == "bool") return false;
    if (type == "int" || type == "layer mask") return 0;
    if (type == "float") return 0.0;
    if (type == "string") return "";
    if (type == "Vector2") return {0.0, 0.0};
    if (type == "Vector3" || type == "Quaternion") return {0.0, 0.0, 0.0};
    if (type == "Color") return {1.0, 1.0, 1.0, 1.0};
    if (type.starts_with(kReference)) return nullptr;
    if (type.starts_with(kList)) return nlohmann::json::array();
    return nlohmann::json::object();
}

// How the inspector names an object a reference points at: short in the field, in full (`whole`) where there is
// room, as its place in the level.
std::string Describe(const Object* object, const EditedLevel& level, bool whole = false) {
    if (!object) return "None";
    const LoadedContent& content = World::Current().Service<LoadedContent>();
    // Assets are named by their path in both the short and the full form.
    if (const std::string* path = content.PathOf(*object)) return *path;
    const auto* go = dynamic_cast<const GameObject*>(object);
    const auto* component = dynamic_cast<const Component*>(object);
    if (component) go = &component->gameObject();
    std::string name = go ? go->name() : object->name();
    // Only objects of this level have a place to show. Others keep their bare name, so the full
    // form may read "Level1/Meltables/Barrel 1 (Image)" or just "Barrel 1 (Image)".
    if (const EditedLevel::Entry* entry = go && whole ? level.Find(*go) : nullptr) name = entry->where;
    return component ? name + " (" + component->GetType().Name() + ")" : name;
}

// A field's meaning can run long: its tooltip wraps at a readable width rather than running off the window, with
// the particulars (its kind, whether the file writes it) dimmed below.
void Hint(const std::string& meaning, const std::string& detail = {}) {
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(ImGui::GetFontSize() * 26.0f);
    // Unformatted, so a percent sign in a description is not taken for a format.
    if (!meaning.empty()) ImGui::TextUnformatted(meaning.c_str());
    if (!detail.empty()) ImGui::TextDisabled("%s", detail.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

bool TextField(const char* id, std::string& text) {
    std::array<char, 512> buffer{};
    // Copies at most 511 bytes, so the zeroed last byte still ends the string. The caller's text
    // is replaced only when the user has typed something.
    std::strncpy(buffer.data(), text.c_str(), buffer.size() - 1);
    const bool changed = ImGui::InputText(id, buffer.data(), buffer.size());
    if (changed) text = buffer.data();
    return changed;
}

} // namespace

// Starts a table row and draws its label, then leaves the cursor in the value column with the next
// widget set to full width. The caller must draw the value widget right after this.
void FieldPanel::Row(const std::string& label, int depth, bool written, const std::string& meaning,
                    const std::string& detail) {
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    if (depth > 0) ImGui::Indent(kIndent * static_cast<float>(depth));
    ImGui::AlignTextToFramePadding();
    if (written)
        ImGui::TextColored(kWritten, "%s", label.c_str());
    else
        ImGui::TextUnformatted(label.c_str());
    // Asks about the last item drawn, so it has to stay directly after the label.
    if (!(meaning.empty() && detail.empty()) && ImGui::IsItemHovered()) Hint(meaning, detail);
    // The indent is taken back before the column changes, so it moves the label and not the value.
    if (depth > 0) ImGui::Unindent(kIndent * static_cast<float>(depth));
    ImGui::TableSetColumnIndex(1);
    ImGui::SetNextItemWidth(-FLT_MIN);
}

// Drawing only collects an action in pending_. It runs after DrawObject returns, because
// EditedLevel::Edit replaces the entries and destroys the objects that the drawing code still
// refers to.
void FieldPanel::Draw(EditedLevel& level, const ObjectSource& selected) {
    pending_ = nullptr;
    const EditedLevel::Entry* entry = level.Find(selected);
    // The entry may outlive its object, so the reference is tested too.
    if (!entry || !entry->object) {
        ImGui::TextDisabled("Pick an object in the view or the list.");
        return;
    }
    DrawObject(level, *entry);
    if (pending_) {
        // The last failure stays on screen until the next action starts, whether or not that one
        // succeeds.
        failure_.clear();
        pending_();
    }
}

void FieldPanel::DrawObject(EditedLevel& level, const EditedLevel::Entry& entry) {
    const PrefabDocument& document = level.document();
    GameObject& go = *entry.object;
    for (const EditedLevel::Problem* problem : level.ProblemsOf(entry)) {
        // Cuts off the file name: "levels/Level1.json: Level1/Barrel 1: ..." shows from
        // "Level1/Barrel 1" on. Lines given to an entry begin with the file name and ": ", so
        // there is something to cut.
        const std::string line = problem->line.substr(problem->line.find(": ") + 2);
        ImGui::PushStyleColor(ImGuiCol_Text, problem->error ? kError : kWarning);
        ImGui::TextWrapped("%s %s", problem->error ? "Error:" : "Warning:", line.c_str());
        ImGui::PopStyleColor();
    }
    // This text comes from the edits that change component fields.
    if (!failure_.empty()) ImGui::TextColored(kError, "Not changed: %s", failure_.c_str());

    // Copied because the delayed actions capture it, and the entry it comes from is replaced by
    // the edit.
    const ObjectSource source = entry.source;
    const nlohmann::json& desc = document.Describe(source.desc);
    // For an object inside an instance, desc is the instance's description, so its "prefab" key
    // names the prefab that the object comes from.
    if (!source.inner.empty())
        ImGui::TextDisabled("Part of %s: changes become overrides", desc.value("prefab", "").c_str());
    else if (document.IsInstance(source.desc))
        ImGui::TextDisabled("Placed from %s", desc.value("prefab", "").c_str());

    bool active = go.activeSelf();
    // The object itself is not touched here; the rebuild after the edit shows or hides it.
    if (ImGui::Checkbox("##active", &active))
        Later([&level, source, active] {
            level.Edit(active ? "Show" : "Hide",
                       [&](PrefabDocument& d) { d.SetObjectKey(source, "active", active); });
        });
    if (ImGui::IsItemHovered()) Hint(GameObject::StaticType().FindField("active")->meaning);
    ImGui::SameLine();
    std::string name = go.name();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Each keystroke goes to the live object, because the next frame reads the name back from
    // there. The selection holds, since entries keep their stored path until the rebuild.
    if (TextField("##name", name)) go.SetName(name);
    // The document changes once, when the field is left after typing, so a rename is one undo step
    // and one rebuild.
    if (ImGui::IsItemDeactivatedAfterEdit())
        Later([&level, source, name] {
            level.Edit("Rename", [&](PrefabDocument& d) { d.SetObjectKey(source, "name", name); });
        });

    if (ImGui::BeginTable("object", 2, ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthFixed, kLabelWidth);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
        const ProjectSettings& settings = ProjectSettings::Current();
        // Tag and layer rows are drawn as not written, whether or not the file has the key.
        Row("Tag", 0, false, GameObject::StaticType().FindField("tag")->meaning);
        if (ImGui::BeginCombo("##tag", go.tag().c_str())) {
            for (const std::string& tag : settings.tags())
                if (ImGui::Selectable(tag.c_str(), tag == go.tag()))
                    Later([&level, source, tag] {
                        level.Edit("Tag", [&](PrefabDocument& d) { d.SetObjectKey(source, "tag", tag); });
                    });
            ImGui::EndCombo();
        }
        Row("Layer", 0, false, GameObject::StaticType().FindField("layer")->meaning);
        if (ImGui::BeginCombo("##layer", settings.LayerToName(go.layer()).c_str())) {
            for (int layer = 0; layer < 32; ++layer) {
                const std::string& layerName = settings.LayerToName(layer);
                // Layers without a name are not offered, because the file stores the layer by
                // name.
                if (!layerName.empty() && ImGui::Selectable(layerName.c_str(), layer == go.layer()))
                    Later([&level, source, layerName] {
                        level.Edit("Layer", [&](PrefabDocument& d) { d.SetObjectKey(source, "layer", layerName); });
                    });
            }
            ImGui::EndCombo();
        }
        ImGui::EndTable();
    }
    DrawTransform(level, entry);
    // The transform is one of the object's components but has its own section, so it is skipped
    // here.
    for (std::size_t k = 0; k < go.components().size(); ++k)
        if (&go.transform() != go.components()[k].get()) DrawComponent(level, entry, k);
}

void FieldPanel::DrawTransform(EditedLevel& level, const EditedLevel::Entry& entry) {
    if (!ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) return;
    Transform& transform = entry.object->transform();
    const ObjectSource source = entry.source;
    if (!ImGui::BeginTable("transform", 2, ImGuiTableFlags_SizingStretchProp)) return;
    ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthFixed, kLabelWidth);
    ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
    struct Part {
        const char* label;
        const char* key;
        float speed;
    };
    const Part parts[] = {{"Position", "localPosition", 0.05f}, {"Rotation", "localRotation", 0.5f},
                          {"Scale", "localScale", 0.01f}};
    // Finds where the file writes this transform: in the description itself for a placed object or
    // an instance's root, or under the inner path in the instance's overrides. Null means nothing
    // is written, and the labels stay plain.
    const nlohmann::json* written = nullptr;
    const nlohmann::json& desc = level.document().Describe(source.desc);
    if (source.inner.empty())
        written = desc.contains("transform") ? &desc["transform"] : nullptr;
    else if (desc.contains("overrides") && desc["overrides"].contains(source.inner) &&
             desc["overrides"][source.inner].contains("transform"))
        written = &desc["overrides"][source.inner]["transform"];
    for (const Part& part : parts) {
        // The key is compared as a std::string, since comparing two char pointers would compare
        // addresses.
        Vector3 value = part.key == std::string("localPosition") ? transform.localPosition()
                        : part.key == std::string("localScale")  ? transform.localScale()
                                                                 : transform.localEulerAngles();
        // A turn read back from a quaternion can be minus zero, which reads like a mistake.
        value += Vector3(0.0f, 0.0f, 0.0f);
        Row(part.label, 0, written && written->contains(part.key),
            Transform::StaticType().FindField(part.key)->meaning);
        // The three widgets share the name "##v", and the pushed key keeps their ids apart.
        ImGui::PushID(part.key);
        // Equal minimum and maximum mean no limits. The change goes to the live transform, so the
        // object moves in the view during the drag, and the next frame starts from the new value.
        if (ImGui::DragFloat3("##v", &value.x, part.speed, 0.0f, 0.0f, "%.3f")) {
            if (part.key == std::string("localPosition"))
                transform.SetLocalPosition(value);
            else if (part.key == std::string("localScale"))
                transform.SetLocalScale(value);
            else
                transform.SetLocalEulerAngles(value);
        }
        // A whole drag becomes one undo step, written when the mouse is released. Placement rounds
        // the numbers at that point, 1.23456 to 1.235.
        if (ImGui::IsItemDeactivatedAfterEdit())
            Later([&level, source, key = std::string(part.key), value] {
                level.Edit(key == "localPosition" ? "Move" : key == "localScale" ? "Scale" : "Turn",
                           [&](PrefabDocument& d) { d.SetTransform(source, key, ContentValue::Placement(value)); });
            });
        ImGui::PopID();
    }
    ImGui::EndTable();
}

// Draws one component's editable fields. Each field is written to JSON, drawn, read back into the
// component as a preview while it changes, and turned into a delayed edit when it is done.
void FieldPanel::DrawComponent(EditedLevel& level, const EditedLevel::Entry& entry, std::size_t index) {
    Component& component = *entry.object->components()[index];
    const TypeInfo& type = component.GetType();
    const PrefabDocument& document = level.document();
    const ObjectSource source = entry.source;
    const int written = entry.written[index];
    // Overrides reach an object's first component of a type; a second one of the same type is out of their reach.
    bool reachable = document.OwnsComponents(source) ? written >= 0 : true;
    // For an object that does not own its components, any earlier component of exactly the same
    // type puts this one out of reach: of two Images, the first can be changed and the second is
    // shown greyed out. Where the object owns them, the description must write this one.
    for (std::size_t k = 0; k < index && !document.OwnsComponents(source); ++k)
        reachable = reachable && &entry.object->components()[k]->GetType() != &type;
    // The index separates two components of one type, whose headers would otherwise share an id.
    ImGui::PushID(static_cast<int>(index));
    if (!ImGui::CollapsingHeader(type.Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::PopID();
        return;
    }
    if (!reachable) ImGui::TextDisabled("Only an object's first %s can be changed here", type.Name().c_str());
    ImGui::BeginDisabled(!reachable);
    if (ImGui::BeginTable("fields", 2, ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn("field", ImGuiTableColumnFlags_WidthFixed, kLabelWidth);
        ImGui::TableSetupColumn("value", ImGuiTableColumnFlags_WidthStretch);
        for (const FieldInfo* field : type.AllFields()) {
            if (!field->editor) continue;
            // Points into the live component, so it must not be kept beyond this frame.
            void* at = field->access(&component);
            nlohmann::json live = FieldJson::Write(*field->codec, at);
            const std::string kind = field->codec->TypeName();
            const std::string typeName = type.Name();
            const std::string fieldName = field->name;
            // Set before DrawValue, which reads it for the field itself and not for nested parts.
            markWritten_ = document.WrittenField(source, written, typeName, fieldName) != nullptr;
            ImGui::PushID(fieldName.c_str());
            const Change change = DrawValue(fieldName, field->meaning, kind, field->codec, live, level, 0);
            ImGui::PopID();
            // The preview keeps a drag going: live is made anew each frame, so a value that was
            // not read back would jump to its old state. Kinds that mention a reference anywhere,
            // lists included, wait for the edit.
            if (change != Change::None && kind.find(kReference) == std::string::npos) {
                PlainValues plain;
                try {
                    FieldJson::Read(*field->codec, at, live, plain);
                } catch (const std::exception&) {
                    // A value the type refuses shows what the file will say once written.
                }
            }
            // The lambda captures live by value, since the local is gone by the time the action
            // runs.
            if (change == Change::Done)
                Later([this, &level, source, written, typeName, fieldName, kind, live] {
                    level.Edit(
                        "Change " + fieldName,
                        [&](PrefabDocument& d) {
                            // Works on the edit's own copy of the document, so ids given to
                            // referenced objects belong to the same undo step and vanish if the
                            // edit fails. The level still has its old entries here, which the
                            // instance ids in live refer to.
                            ContentValue value(level, d);
                            d.SetField(source, written, typeName, fieldName, value.Of(live, kind));
                        },
                        &failure_);
                });
            // Raised by the context menu inside DrawValue. It is cleared at once, so that the next
            // field in the loop does not take it for its own.
            if (resetAsked_) {
                resetAsked_ = false;
                Later([&level, source, written, typeName, fieldName] {
                    level.Edit("Take back " + fieldName,
                               [&](PrefabDocument& d) { d.ResetField(source, written, typeName, fieldName); });
                });
            }
        }
        ImGui::EndTable();
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

// Draws a value of the named kind and changes live in place. None means nothing happened, Held
// that the value is changing under the mouse or keyboard, and Done that it is ready to be written.
// codec is null for list items, which therefore have no choices. depth sets the indent, and 0
// marks the field itself.
FieldPanel::Change FieldPanel::DrawValue(const std::string& label, const std::string& meaning, const std::string& type,
                                       const FieldCodec* codec, nlohmann::json& live, const EditedLevel& level,
                                       int depth) {
    // Nested parts are not marked, because the file's state is known for the field as a whole.
    const bool written = depth == 0 && markWritten_;
    const std::string detail =
        type + (written ? "\nWritten in the file (right-click: take back to the prefab's or type's value)" : "");
    const auto finish = [](bool changed) {
        // Checked before changed, since the frame in which a drag ends often changes nothing and
        // must still report Done. It asks about the last item, so it is called right after the
        // widget.
        if (ImGui::IsItemDeactivatedAfterEdit()) return Change::Done;
        return changed ? Change::Held : Change::None;
    };
    const auto offerReset = [this, written] {
        // Attaches to the last item drawn: the heading for lists and records, the value widget for
        // simple values.
        if (written && ImGui::BeginPopupContextItem("reset")) {
            if (ImGui::MenuItem("Take back to the prefab's or type's value")) resetAsked_ = true;
            ImGui::EndPopup();
        }
    };
    // Lists and records become tree nodes. A registered type whose JSON is not an object, such as
    // a vector stored as an array, goes on to the single-row widgets below.
    if (type.starts_with(kList) || type == "ResponseList" || type == "ResponseListParam" ||
        (TypeRegistry::Find(type) && live.is_object())) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        if (depth > 0) ImGui::Indent(kIndent * static_cast<float>(depth));
        const std::string heading = label + (live.is_array() ? " (" + std::to_string(live.size()) + ")" : "");
        if (written) ImGui::PushStyleColor(ImGuiCol_Text, kWritten);
        const bool open = ImGui::TreeNodeEx(heading.c_str(), ImGuiTreeNodeFlags_SpanFullWidth);
        // The colour is taken off again here, so the children are not drawn in it.
        if (written) ImGui::PopStyleColor();
        if (ImGui::IsItemHovered()) Hint(meaning, detail);
        offerReset();
        if (depth > 0) ImGui::Unindent(kIndent * static_cast<float>(depth));
        Change change = Change::None;
        // Wired calls are shown but cannot be edited, so this branch reports no change.
        if (type == "ResponseList" || type == "ResponseListParam") {
            ImGui::TableSetColumnIndex(1);
            ImGui::TextDisabled("calls wired in the file");
            if (open) {
                for (const nlohmann::json& call : live) {
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(1);
                    // Reads as target, method and argument, such as "Door.Open(2)". A missing
                    // target shows as "None".
                    std::string text = Describe(ContentValue::Named(call.value("target", nlohmann::json())), level) +
                                       "." + call.value("method", "");
                    if (call.contains("argument")) text += "(" + call["argument"].dump() + ")";
                    ImGui::TextUnformatted(text.c_str());
                }
                // A tree node is popped only when it was open, to keep ImGui's stack balanced.
                ImGui::TreePop();
            }
            return Change::None;
        }
        if (type.starts_with(kList)) {
            const std::string item = type.substr(std::string(kList).size());
            ImGui::TableSetColumnIndex(1);
            if (ImGui::SmallButton("+ add")) {
                // The new item gets the default for its kind, 0.0 for "list of float", and counts
                // as done at once, as there is nothing to hold.
                live.push_back(DefaultOf(item, nullptr));
                change = Change::Done;
            }
            if (open) {
                for (std::size_t i = 0; i < live.size(); ++i) {
                    // Items share widget names, so each one's index goes into its ids.
                    ImGui::PushID(static_cast<int>(i));
                    const Change itemChange = DrawValue("[" + std::to_string(i) + "]", meaning, item, nullptr,
                                                        live[i], level, depth + 1);
                    // Done wins over Held: once any part is finished, a part drawn later cannot
                    // lower the result.
                    if (itemChange != Change::None && change != Change::Done) change = itemChange;
                    ImGui::SameLine();
                    if (ImGui::SmallButton("x")) {
                        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
                        change = Change::Done;
                        ImGui::PopID();
                        // Erasing shifts the later items down, so the loop stops here: [a, b, c]
                        // without b is [a, c], and c is drawn at its new index in the next frame.
                        // PopID comes first because the break skips the one below.
                        break;
                    }
                    ImGui::PopID();
                }
                ImGui::TreePop();
            }
            return change;
        }
        if (open) {
            for (const FieldInfo* field : TypeRegistry::Find(type)->AllFields()) {
                if (!field->editor) continue;
                // Indexing adds a null for a field that is missing, as in a list item just added,
                // which starts as an empty object.
                nlohmann::json& part = live[field->name];
                // The null is replaced by a default that the widgets can show. For a reference,
                // null is already a real value, "None", and is kept. Filling in does not count as
                // a change, so it reaches the file only along with an edit.
                if (part.is_null() && !field->codec->TypeName().starts_with(kReference))
                    part = DefaultOf(field->codec->TypeName(), field->codec);
                ImGui::PushID(field->name.c_str());
                const Change partChange =
                    DrawValue(field->name, field->meaning, field->codec->TypeName(), field->codec, part, level,
                              depth + 1);
                if (partChange != Change::None && change != Change::Done) change = partChange;
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
        return change;
    }

    Row(label, depth, written, meaning, detail);
    Change change = Change::None;
    // Choices are tested before the kind, so any kind whose codec lists them gets a drop-down.
    if (codec && !codec->Choices().empty()) {
        // A value that is not a string is shown as its JSON text, so the drop-down has something
        // to display.
        const std::string current = live.is_string() ? live.get<std::string>() : live.dump();
        if (ImGui::BeginCombo("##v", current.c_str())) {
            for (const std::string& choice : codec->Choices())
                if (ImGui::Selectable(choice.c_str(), choice == current)) {
                    live = choice;
                    change = Change::Done;
                }
            ImGui::EndCombo();
        }
    } else if (type.starts_with(kReference)) {
        change = DrawReference(type, live, level);
    } else if (type == "bool") {
        // Anything but a true boolean shows as unticked. A click is a complete edit, with no held
        // state.
        bool value = live.is_boolean() && live.get<bool>();
        if (ImGui::Checkbox("##v", &value)) {
            live = value;
            change = Change::Done;
        }
    } else if (type == "int") {
        int value = live.is_number() ? live.get<int>() : 0;
        const bool changed = ImGui::DragInt("##v", &value, 0.2f);
        // live is replaced only on a change, so drawing a value of an unexpected kind does not
        // overwrite it.
        if (changed) live = value;
        change = finish(changed);
    } else if (type == "layer mask") {
        int bits = live.is_number() ? live.get<int>() : 0;
        const ProjectSettings& settings = ProjectSettings::Current();
        std::string summary;
        for (int layer = 0; layer < 32; ++layer)
            if (bits & (1 << layer))
                summary += (summary.empty() ? "" : ", ") +
                           (settings.LayerToName(layer).empty() ? std::to_string(layer) : settings.LayerToName(layer));
        // A mask of -1 has every bit set.
        if (ImGui::BeginCombo("##v", bits == -1 ? "Everything" : summary.empty() ? "Nothing" : summary.c_str())) {
            for (int layer = 0; layer < 32; ++layer) {
                const std::string& name = settings.LayerToName(layer);
                bool on = (bits & (1 << layer)) != 0;
                if (!name.empty() && ImGui::Checkbox(name.c_str(), &on)) {
                    // Flips just this layer's bit: a mask of 5 holds layers 0 and 2, and clicking
                    // layer 2 leaves 1. Bits of unnamed layers have no checkbox and stay as they
                    // are.
                    bits ^= 1 << layer;
                    live = bits;
                    change = Change::Done;
                }
            }
            ImGui::EndCombo();
        }
    } else if (type == "float") {
        float value = live.is_number() ? live.get<float>() : 0.0f;
        const bool changed = ImGui::DragFloat("##v", &value, 0.05f, 0.0f, 0.0f, "%.3f");
        // Stored widened to a double; ContentValue narrows it again when the edit is written.
        if (changed) live = value;
        change = finish(changed);
    } else if (type == "string") {
        std::string text = live.is_string() ? live.get<std::string>() : std::string();
        const bool changed = TextField("##v", text);
        if (changed) live = text;
        change = finish(changed);
    } else if (type == "Vector2" || type == "Vector3" || type == "Quaternion" || type == "Color") {
        // Starts at ones so that a colour with three numbers gets full alpha. Entries beyond the
        // fourth are ignored.
        std::array<float, 4> values{1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < live.size() && i < values.size(); ++i) values[i] = live[i].get<float>();
        bool changed = false;
        if (type == "Color")
            changed = ImGui::ColorEdit4("##v", values.data(), ImGuiColorEditFlags_Float);
        else if (type == "Vector2")
            changed = ImGui::DragFloat2("##v", values.data(), 0.05f, 0.0f, 0.0f, "%.3f");
        else
            changed = ImGui::DragFloat3("##v", values.data(), type == "Quaternion" ? 0.5f : 0.05f, 0.0f, 0.0f, "%.3f");
        if (changed) {
            live = nlohmann::json::array();
            // The array is rebuilt with exactly as many numbers as the kind has. A Quaternion has
            // three here, because it is edited as euler angles.
            const std::size_t count = type == "Color" ? 4 : type == "Vector2" ? 2 : 3;
            for (std::size_t i = 0; i < count; ++i) live.push_back(values[i]);
        }
        change = finish(changed);
    } else {
        // Kinds without a widget are shown as JSON and cannot be changed.
        ImGui::TextDisabled("%s", live.dump().c_str());
    }
    offerReset();
    return change;
}

// Lets the user pick from the objects that fit the reference's type. live receives an instance id
// or null, and ContentValue turns it into the file's form when the edit runs.
FieldPanel::Change FieldPanel::DrawReference(const std::string& type, nlohmann::json& live, const EditedLevel& level) {
    // A type name that is not registered gives null, and the list then offers just "None".
    const TypeInfo* expected = TypeRegistry::Find(type.substr(std::string(kReference).size()));
    const Object* current = ContentValue::Named(live);
    Change change = Change::None;
    const bool open = ImGui::BeginCombo("##v", Describe(current, level).c_str());
    // The field shows the short name; hovering the closed field shows the full place.
    if (!open && current && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", Describe(current, level, true).c_str());
    if (!open) return change;
    const auto offer = [&](const Object& candidate) {
        // The address serves as the id, because two candidates may have the same text.
        ImGui::PushID(&candidate);
        if (ImGui::Selectable(Describe(&candidate, level, true).c_str(), &candidate == current)) {
            live = candidate.GetInstanceID();
            change = Change::Done;
        }
        ImGui::PopID();
    };
    if (ImGui::Selectable("None", current == nullptr)) {
        live = nullptr;
        change = Change::Done;
    }
    if (expected) {
        for (const EditedLevel::Entry& entry : level.entries()) {
            const GameObject* go = entry.object.Get();
            // An entry's object may have been destroyed since the level was built.
            if (!go) continue;
            // If the object itself fits the type, it is offered and its components are not.
            if (go->GetType().IsA(*expected)) {
                offer(*go);
                continue;
            }
            for (const auto& component : go->components())
                if (component->GetType().IsA(*expected)) {
                    offer(*component);
                    // Stops at the first component that fits, so an object appears at most once in
                    // the list.
                    break;
                }
        }
        const LoadedContent& content = World::Current().Service<LoadedContent>();
        content.ForEachAsset([&](const std::string&, Object& asset) {
            if (asset.GetType().IsA(*expected)) offer(asset);
        });
        // Prefab roots are offered only where the reference can hold a GameObject.
        if (GameObject::StaticType().IsA(*expected))
            content.ForEachTemplate([&](const std::string&, const GameObject& root) { offer(root); });
    }
    ImGui::EndCombo();
    return change;
}

} // namespace ember
