// GameSettings: where the project's scene list is found: the "SceneSettings" asset of the resource folder.
#pragma once

#include "game/framework/config/SceneSettings.h"

namespace Orvane {

class GameSettings {
public:
    static constexpr const char* SETTINGSFILEPATH = "SceneSettings";

    // Null when the resource folder holds no such asset.
    static SceneSettings* LoadSceneSettings();
};

} // namespace Orvane
