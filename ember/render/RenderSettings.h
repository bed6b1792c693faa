// RenderSettings: the scene's environment as the renderer reads it each frame: the skybox material (none: no sky
// is drawn, the clear colour shows) and the fog. One per world, so every new world starts from these defaults;
// the fog mode decides which of start/end (linear) or density (the exponential modes) takes effect.
#pragma once

#include "ember/core/Ref.h"
#include "ember/core/WorldService.h"
#include "ember/math/Color.h"
#include "ember/render/FogMode.h"
#include "ember/render/Material.h"

namespace ember {

class RenderSettings final : public WorldService {
public:
    // The current world's settings.
    static RenderSettings& Current();

    Material* skybox() const { return skybox_.Get(); }
    void SetSkybox(Material* skybox) { skybox_ = skybox; }

    bool fog() const { return fog_; }
    void SetFog(bool fog) { fog_ = fog; }
    FogMode fogMode() const { return fogMode_; }
    void SetFogMode(FogMode mode) { fogMode_ = mode; }
    Color fogColor() const { return fogColor_; }
    void SetFogColor(Color color) { fogColor_ = color; }
    float fogDensity() const { return fogDensity_; }
    void SetFogDensity(float density) { fogDensity_ = density; }
    float fogStartDistance() const { return fogStartDistance_; }
    void SetFogStartDistance(float distance) { fogStartDistance_ = distance; }
    float fogEndDistance() const { return fogEndDistance_; }
    void SetFogEndDistance(float distance) { fogEndDistance_ = distance; }

private:
    Ref<Material> skybox_;
    bool fog_ = false;
    FogMode fogMode_ = FogMode::ExponentialSquared;
    Color fogColor_ = Color::gray();
    float fogDensity_ = 0.01f;
    float fogStartDistance_ = 0.0f;
    float fogEndDistance_ = 300.0f;
};

} // namespace ember
