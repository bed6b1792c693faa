// ObjectSource: where an object of a prefab or level file is written: the description that makes it (a plain
// object, or a prefab instance), and for an object that the instance's prefab brings along, its path inside the
// instance by names ("Lid/Bolt"), which is how the file's overrides reach it.
#pragma once

#include "ember/editor/JsonText.h"

#include <string>

namespace ember {

struct ObjectSource {
    JsonText::Pointer desc;
    std::string inner; // empty: the object the description makes

    bool operator==(const ObjectSource& other) const = default;
};

} // namespace ember
