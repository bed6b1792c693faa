/*
 * Registers a level's look settings with the editor. The asset only stores them and hands them out
 * through getters; it applies nothing and has no content rules, so readers get the values as
 * authored.
 */
#include "game/flow/LevelConfig.h"

EMBER_DEFINE_TYPE(LevelConfig)

void LevelConfig::Describe(ember::TypeBuilder<LevelConfig>& type) {
    type.Editor("changeSkybox", &LevelConfig::changeSkybox)
        .Editor("skybox", &LevelConfig::skybox)
        .Editor("enableVolume", &LevelConfig::enableVolume)
        .Editor("volume", &LevelConfig::volume)
        .Editor("volumeProfile", &LevelConfig::volumeProfile)
        .Editor("fog", &LevelConfig::fog)
        .Editor("fogMode", &LevelConfig::fogMode)
        .Editor("fogColor", &LevelConfig::fogColor)
        .Editor("fogDensity", &LevelConfig::fogDensity)
        .Editor("fogStart", &LevelConfig::fogStart)
        .Editor("fogEnd", &LevelConfig::fogEnd);
}
