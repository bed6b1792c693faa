/*
 * Describes the two parts of the scene list to the editor; the values are filled in by content
 * loading, not by code here.
 */
#include "game/framework/config/SceneSettings.h"

EMBER_DEFINE_TYPE(SceneSettings)

void SceneSettings::Describe(ember::TypeBuilder<SceneSettings>& type) {
    EMBER_FIELD(type, Editor, splashScene,
                "the splash scene of the project's scene list (empty: none); the game itself opens scenes/Game.json");
    EMBER_FIELD(type, Editor, gameSceneList,
                "the project's game scenes, in order; the game itself opens scenes/Game.json");
}
