// LevelConfig: one level's look: whether it brings its own skybox and post-processing profile, and its fog. The
// fog mode only picks which fog values apply (start/end for linear, density otherwise); the scene's own fog mode
// must already match.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/render/FogMode.h"
#include "ember/render/Material.h"
#include "ember/render/PostProcessProfile.h"
#include "ember/render/PostProcessVolume.h"

class LevelConfig : public ember::Asset {
    EMBER_TYPE(LevelConfig, ember::Asset)
public:
    bool ChangeSkybox() const { return changeSkybox; }
    ember::Material* Skybox() const { return skybox.Get(); }
    bool EnableVolume() const { return enableVolume; }
    ember::PostProcessProfile* VolumeProfile() const { return volumeProfile.Get(); }
    bool Fog() const { return fog; }
    ember::FogMode FogMode() const { return fogMode; }
    ember::Color FogColor() const { return fogColor; }
    float FogDensity() const { return fogDensity; }
    float FogStart() const { return fogStart; }
    float FogEnd() const { return fogEnd; }

private:
    bool changeSkybox{};
    ember::Ref<ember::Material> skybox;
    bool enableVolume{};
    // Kept for designers; applying a level looks the scene's volume up instead.
    ember::Ref<ember::PostProcessVolume> volume;
    ember::Ref<ember::PostProcessProfile> volumeProfile;
    bool fog{};
    ember::FogMode fogMode{};
    ember::Color fogColor;
    float fogDensity{};
    float fogStart{};
    float fogEnd{};
};
