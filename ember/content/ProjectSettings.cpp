/*
 * Holds the project's layer names, tags and fixed step, reads them from JSON over built-in
 * defaults, and publishes one set as current. FromJson only builds a value and collects problems;
 * nothing changes for the running game until SetCurrent stores the value and copies its layer
 * names into PhysicsSettings. The state is also registered with ProcessState, with one function
 * that puts it back to its starting values and one that writes it out as text.
 */
#include "ember/content/ProjectSettings.h"

#include "ember/core/ProcessState.h"
#include "ember/core/Time.h"
#include "ember/physics/PhysicsSettings.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/ContentRoot.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace ember {

// Holds the default layers and tags until SetCurrent replaces it, so Current can be read before
// any project is loaded.
ProjectSettings ProjectSettings::current_;

namespace {
const bool registered = ProcessState::Register({"project settings",
                                                [] {
                                                    ContentRoot::Set("content");
                                                    // Naming the project's layers would name physics layers that a
                                                    // new process leaves unnamed.
                                                    ProjectSettings::SetCurrent(ProjectSettings());
                                                    // Must come after SetCurrent, which writes the
                                                    // default project's layer names into
                                                    // PhysicsSettings. The other way round those names
                                                    // would stay set.
                                                    PhysicsSettings::ResetToDefaults();
                                                },
                                                [] {
                                                    const ProjectSettings& current = ProjectSettings::Current();
                                                    std::string text =
                                                        "content in " + ContentRoot::Get().string() + ", fixed step " +
                                                        std::to_string(current.fixedTimestep()) + ", tags";
                                                    for (const std::string& tag : current.tags()) text += " " + tag;
                                                    // An unnamed layer still adds its comma, so a name's
                                                    // position tells its number: the defaults give
                                                    // ",Default,TransparentFX,Ignore Raycast,,Water,UI"
                                                    // and then 26 bare commas.
                                                    for (int layer = 0; layer < 32; ++layer)
                                                        text += "," + current.LayerToName(layer);
                                                    return text;
                                                }});
} // namespace

ProjectSettings::ProjectSettings()
    : tags_{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"} {
    // Layer 3 and layers 6 to 31 stay empty, which marks them as unnamed.
    layers_[0] = "Default";
    layers_[1] = "TransparentFX";
    layers_[2] = "Ignore Raycast";
    layers_[4] = "Water";
    layers_[5] = "UI";
}

// Starts from the defaults and lays each valid entry over them. A bad entry is reported and
// skipped, so one pass collects the problems of all three settings. The result is filled in even
// when errors were found, so the caller has to look at the error list before using it.
ProjectSettings ProjectSettings::FromJson(const nlohmann::json& value, std::vector<std::string>& errors) {
    ProjectSettings settings;
    if (!value.is_object()) {
        errors.push_back("expected an object with layers, tags and fixedTimestep");
        return settings;
    }
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "layers" && it.key() != "tags" && it.key() != "fixedTimestep")
            errors.push_back(ContentError::Clip(it.key()) + ": unknown setting (expected layers, tags, fixedTimestep)");

    if (auto layers = value.find("layers"); layers != value.end()) {
        if (!layers->is_object())
            errors.push_back("layers: expected an object of layer name to number 0..31");
        else
            for (auto it = layers->begin(); it != layers->end(); ++it) {
                const std::string where = "layers." + ContentError::Clip(it.key());
                // The range is checked as long long before the number is read as int, since
                // 4294967296 cut down to 32 bits would pass as layer 0. Default names count as
                // taken: "Water": 4 is accepted again, while "Water": 7 is refused as long as
                // layer 4 has that name. A new name for a number replaces the old one, so "Lava":
                // 4 takes the place of "Water".
                if (it.key().empty())
                    errors.push_back("layers: a layer name must not be empty");
                else if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 31)
                    errors.push_back(where + ": expected a layer number 0..31");
                else if (settings.NameToLayer(it.key()) >= 0 && settings.NameToLayer(it.key()) != it->get<int>())
                    errors.push_back(where + ": the name is already layer " +
                                     std::to_string(settings.NameToLayer(it.key())));
                else
                    settings.layers_[it->get<int>()] = it.key();
            }
    }
    if (auto tags = value.find("tags"); tags != value.end()) {
        if (!tags->is_array())
            errors.push_back("tags: expected a list of tag names");
        else
            for (size_t i = 0; i < tags->size(); ++i) {
                const auto& tag = (*tags)[i];
                const std::string where = "tags[" + std::to_string(i) + "]";
                // Tags add to the defaults. One that is already there, such as "Player", is passed
                // over without an error, so the list holds no name twice.
                if (!tag.is_string() || tag.get<std::string>().empty())
                    errors.push_back(where + ": expected a tag name");
                else if (!settings.HasTag(tag.get<std::string>()))
                    settings.tags_.push_back(tag.get<std::string>());
            }
    }
    if (auto step = value.find("fixedTimestep"); step != value.end()) {
        // Judged as the float it becomes: 1e-46 is a number above 0 but a float of 0.
        const float seconds = step->is_number() ? step->get<float>() : 0.0f;
        // A value that is no number was read as 0 above, so it falls below the range and gets the
        // same message.
        if (!(seconds >= Time::kMinFixedDeltaTime && seconds <= Time::kMaxFixedDeltaTime))
            errors.push_back("fixedTimestep: expected seconds from 0.001 to 1");
        else
            settings.fixedTimestep_ = seconds;
    }
    return settings;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // Unnamed layers are skipped, so an empty name gives -1 and not the first unnamed layer.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    // The function returns a reference, so a number outside 0..31 needs an empty string that
    // outlives the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layers_[layer] : none;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

void ProjectSettings::SetCurrent(ProjectSettings settings) {
    // The argument is moved from here, so the loops below read the names from current_. The fixed
    // step is only stored; this function does not hand it to Time.
    current_ = std::move(settings);
    // Cleared first: a name may belong to one layer only, and the last project may have used it elsewhere.
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer) PhysicsSettings::SetLayerName(layer, "");
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
        PhysicsSettings::SetLayerName(layer, current_.LayerToName(layer));
}

} // namespace ember
