// ProjectSettings: the project-wide names content uses: layer names (0..31), tags and the fixed step. Read
// from content/ProjectSettings.json; "Untagged" is always a tag.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class ProjectSettings {
public:
    // The layers and tags every project starts with.
    ProjectSettings();

    // Reads the settings file's value; each problem found is added to `errors` as "field: message".
    static ProjectSettings FromJson(const nlohmann::json& value, std::vector<std::string>& errors);

    static const ProjectSettings& Current() { return current_; }
    // Also names the physics layers, which layer masks and layer lookups read at run time.
    static void SetCurrent(ProjectSettings settings);

    // -1 when no layer has that name.
    int NameToLayer(std::string_view name) const;
    // Empty for an unnamed layer.
    const std::string& LayerToName(int layer) const;
    bool HasTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const { return tags_; }
    float fixedTimestep() const { return fixedTimestep_; }

private:
    static ProjectSettings current_;
    std::array<std::string, 32> layers_;
    std::vector<std::string> tags_;
    float fixedTimestep_ = 0.02f;
};

} // namespace ember
