// The smallest level a catalogue may list, as scene text: switched off, with a stage controller over one crate of
// metal. Its id is `id`, and its melt parent's is `id` + "Metals".
#pragma once

#include <string>

namespace testing_support {

inline std::string PlayableLevel(const std::string& id, const std::string& name) {
    return R"({"id": ")" + id + R"(", "name": ")" + name + R"(", "active": false,
        "components": [{"type": "StageManager", "meltPercentageOfLevel": 0.5, "meltParent": "#)" +
           id + R"(Metals"}],
        "children": [{"id": ")" +
           id + R"(Metals", "name": "Metals", "children": [{"name": "Crate", "components": [
            {"type": "Meltable", "maxHealth": 10, "metalAmount": 5, "bulletData": {"bulletCount": 2}}]}]}]})";
}

} // namespace testing_support
