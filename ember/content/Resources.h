// Resources: data assets and prefabs loaded by name from the content tree's resources/ folder
// (Resources::Load<GameConfig>("GameConfigs") reads content/resources/GameConfigs.json), once per world.
#pragma once

#include "ember/core/Object.h"

#include <string>

namespace ember {

class Resources {
public:
    // Null when there is no such resource or it is not a T; throws ContentLoadError when the file is broken.
    template <class T> static T* Load(const std::string& name) { return dynamic_cast<T*>(LoadObject(name)); }
    static Object* LoadObject(const std::string& name);
};

} // namespace ember
