/*
 * Registers a level's look as editable fields; nothing is applied or checked here. Three switches
 * gate the values that belong to them: changeSkybox the sky material, enableVolume the profile,
 * and fog the mode, colour, density and distances.
 */
#include "game/flow/LevelConfig.h"

EMBER_DEFINE_TYPE(LevelConfig)

void LevelConfig::Describe(ember::TypeBuilder<LevelConfig>& type) {
    EMBER_FIELD(type, Editor, changeSkybox, "whether the level puts its own skybox up");
    EMBER_FIELD(type, Editor, skybox, "the sky material shown when changeSkybox is on");
    EMBER_FIELD(type, Editor, enableVolume,
                "whether the level gives the scene's post-processing volume its own profile");
    EMBER_FIELD(type, Editor, volume, "not read by the game: the scene's own volume takes the profile");
    EMBER_FIELD(type, Editor, volumeProfile, "the post-processing look used when enableVolume is on");
    EMBER_FIELD(type, Editor, fog, "whether the level has fog; off clears the fog of the level before");
    EMBER_FIELD(type, Editor, fogMode,
                "how fog thickens with distance: Linear from fogStart to fogEnd, or Exponential or ExponentialSquared "
                "by fogDensity");
    EMBER_FIELD(type, Editor, fogColor, "the colour far things fade into");
    EMBER_FIELD(type, Editor, fogDensity, "how thick exponential fog is, per metre from the camera");
    // Linear fog grows evenly between the two distances: with fogStart 10 and fogEnd 50, something
    // 30 metres away is half hidden.
    EMBER_FIELD(type, Editor, fogStart, "metres from the camera where linear fog begins");
    EMBER_FIELD(type, Editor, fogEnd, "metres from the camera where linear fog hides everything");
}
