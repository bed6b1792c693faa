// FieldPanel: the panel of the selected object: its name, whether it is active, its tag and layer, its transform,
// then each component with every field the registry lists for content, each with a control of its kind: numbers,
// flags, texts, vectors, turns, colours, an enumeration's names, references picked among the level's objects and
// the loaded assets, lists and records. A field the file writes is marked and can be taken back to what the prefab
// or the type gives it. A control changes the live object while it is held, so the view follows, and writes the
// file as one undoable step when it lets go; what the tree's checks say about the object stands at the top.
#pragma once

#include "ember/editor/EditedLevel.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace ember {

class Component;
class FieldCodec;
struct FieldInfo;

class FieldPanel {
public:
    // Lays out the panel's contents in the current GUI window; the edit it asks for is made after the panel, since
    // an edit builds the level again.
    void Draw(EditedLevel& level, const ObjectSource& selected);
    // Why the last edit could not be made, or empty.
    const std::string& failure() const { return failure_; }

private:
    enum class Change { None, Held, Done };

    void DrawObject(EditedLevel& level, const EditedLevel::Entry& entry);
    void DrawTransform(EditedLevel& level, const EditedLevel::Entry& entry);
    void DrawComponent(EditedLevel& level, const EditedLevel::Entry& entry, std::size_t index);
    // `meaning` is the field's line from the registry, shown with its kind when the label is hovered.
    Change DrawValue(const std::string& label, const std::string& meaning, const std::string& type,
                     const FieldCodec* codec, nlohmann::json& live, const EditedLevel& level, int depth);
    Change DrawReference(const std::string& type, nlohmann::json& live, const EditedLevel& level);
    // Starts a row of the fields table: the label (indented by depth, marked when written) and the control's cell.
    // Hovering the label shows the field's meaning, with `detail` dimmed below it.
    void Row(const std::string& label, int depth, bool written, const std::string& meaning,
             const std::string& detail = {});
    void Later(std::function<void()> edit) { pending_ = std::move(edit); }

    std::function<void()> pending_;
    std::string failure_;
    bool markWritten_ = false; // the field about to be drawn is written in the file
    bool resetAsked_ = false;  // its menu asked to take it back
};

} // namespace ember
