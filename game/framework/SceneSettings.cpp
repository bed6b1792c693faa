/*
 * Lists the splash scene and the ordered game scenes as editor fields.
 */
#include "game/framework/SceneSettings.h"

EMBER_DEFINE_TYPE(SceneSettings)

void SceneSettings::Describe(ember::TypeBuilder<SceneSettings>& type) {
    type.Editor("splashScene", &SceneSettings::splashScene).Editor("gameSceneList", &SceneSettings::gameSceneList);
}
