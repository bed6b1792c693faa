// SceneSettings: the project's scene list: the splash scene and the game scenes in order. Loaded by name from
// the resource folder (see GameSettings).
#pragma once

#include "ember/core/Asset.h"
#include "game/framework/config/SceneReference.h"

#include <vector>

class SceneSettings : public ember::Asset {
    EMBER_TYPE(SceneSettings, ember::Asset)
public:
    static constexpr const char* SCENESFILEPATH = "SceneSettings";

    const SceneReference& SplashScene() const { return splashScene; }
    const std::vector<SceneReference>& GameSceneList() const { return gameSceneList; }

private:
    SceneReference splashScene;
    std::vector<SceneReference> gameSceneList;
};
