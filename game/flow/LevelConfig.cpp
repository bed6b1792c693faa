#include "game/flow/LevelConfig.h"

EMBER_DEFINE_TYPE(LevelConfig)

void LevelConfig::Describe(ember::TypeBuilder<LevelConfig>& type) {
    type.Editor("changeSkybox", &LevelConfig::changeSkybox, "whether the level puts its own skybox up")
        .Editor("skybox", &LevelConfig::skybox, "the sky material shown when changeSkybox is on")
        .Editor("enableVolume", &LevelConfig::enableVolume,
                "whether the level gives the scene's post-processing volume its own profile")
        .Editor("volume", &LevelConfig::volume, "not read by the game: the scene's own volume takes the profile")
        .Editor("volumeProfile", &LevelConfig::volumeProfile, "the post-processing look used when enableVolume is on")
        .Editor("fog", &LevelConfig::fog, "whether the level has fog; off clears the fog of the level before")
        .Editor("fogMode", &LevelConfig::fogMode,
                "how fog thickens with distance: Linear from fogStart to fogEnd, or Exponential or ExponentialSquared "
                "by fogDensity")
        .Editor("fogColor", &LevelConfig::fogColor, "the colour far things fade into")
        .Editor("fogDensity", &LevelConfig::fogDensity, "how thick exponential fog is, per metre from the camera")
        .Editor("fogStart", &LevelConfig::fogStart, "metres from the camera where linear fog begins")
        .Editor("fogEnd", &LevelConfig::fogEnd, "metres from the camera where linear fog hides everything");
}
