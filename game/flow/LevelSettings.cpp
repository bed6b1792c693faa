/*
 * Puts a level's look on the scene as the level is enabled: the post-processing profile, then the
 * skybox, then fog. Each part follows a switch in the LevelConfig, and a part that is switched off
 * is skipped.
 */
#include "game/flow/LevelSettings.h"

#include "ember/core/NullReferenceError.h"
#include "ember/core/Objects.h"
#include "ember/render/RenderSettings.h"

EMBER_DEFINE_TYPE(Orvane::Core::LevelSettings)

namespace Orvane::Core {

void LevelSettings::Describe(ember::TypeBuilder<LevelSettings>& type) {
    EMBER_FIELD(type, Editor, levelConfig, "the level's look: skybox, post-processing and fog").Required();
}

// Every failure comes before the first change, so a broken level leaves the scene's look as it was.
void LevelSettings::OnEnable() {
    const LevelConfig& config = *levelConfig;
    if (config.EnableVolume()) {
        // The volume is looked up only when the config uses one, so other levels work in a scene
        // without it.
        auto* volume = ember::FindObjectOfType<ember::PostProcessVolume>();
        if (!volume) throw ember::NullReferenceError("LevelSettings: the scene has no post-processing volume");
        volume->SetProfile(config.VolumeProfile());
    }
    ember::RenderSettings& settings = ember::RenderSettings::Current();
    if (config.ChangeSkybox()) settings.SetSkybox(config.Skybox());
    settings.SetFog(config.Fog());
    // With fog off, its colour, distances and density keep their earlier values.
    if (!config.Fog()) return;
    settings.SetFogColor(config.FogColor());
    // Linear fog is set by its start and end distances, the other modes by density; the values of
    // the unused kind are left alone.
    if (config.FogMode() == ember::FogMode::Linear) {
        settings.SetFogStartDistance(config.FogStart());
        settings.SetFogEndDistance(config.FogEnd());
    } else {
        settings.SetFogDensity(config.FogDensity());
    }
}

} // namespace Orvane::Core
