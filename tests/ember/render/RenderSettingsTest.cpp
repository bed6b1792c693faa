// The frame's fog and sky follow the scene's render settings each fill: values carry over, and a skybox
// material that is missing or destroyed leaves the sky undrawn.
#include "support/Fields.h"

#include "ember/core/World.h"
#include "ember/render/Material.h"
#include "ember/render/RenderSettings.h"
#include "ember/render/SceneRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using ember::Color;
using ember::FogMode;
using ember::RenderSettings;
using testing_support::SetField;

TEST(RenderSettings, FogReachesTheFrameAsSet) {
    testing_support::TestWorld world;
    RenderSettings& settings = RenderSettings::Current();
    ember::SceneRenderer renderer;
    // Filled before a setting is touched, so this checks the defaults of a new scene.
    EXPECT_FALSE(renderer.Fill().fog.enabled) << "a new scene has no fog";

    settings.SetFog(true);
    settings.SetFogMode(FogMode::Linear);
    settings.SetFogColor(Color(0.1f, 0.2f, 0.3f));
    settings.SetFogStartDistance(12.0f);
    settings.SetFogEndDistance(80.0f);
    settings.SetFogDensity(0.05f);
    const ember::RenderFrame::Fog& fog = renderer.Fill().fog;
    EXPECT_TRUE(fog.enabled);
    // The settings and the frame have separate FogMode enums, so the fill has to translate one
    // into the other.
    EXPECT_EQ(fog.mode, ember::RenderFrame::FogMode::Linear);
    // The colour was given without an alpha and arrives with 1.
    EXPECT_EQ(fog.color, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(fog.start, 12.0f);
    EXPECT_FLOAT_EQ(fog.end, 80.0f);
    EXPECT_FLOAT_EQ(fog.density, 0.05f);

    // Turns off the flag alone; the distances, colour and density set above stay in the settings.
    settings.SetFog(false);
    EXPECT_FALSE(renderer.Fill().fog.enabled);
}

TEST(RenderSettings, TheSkyIsTheSkyboxGradientWhileTheMaterialLives) {
    testing_support::TestWorld world;
    ember::SceneRenderer renderer;
    EXPECT_FALSE(renderer.Fill().skybox.has_value());

    auto& dusk = world.CreateAsset<ember::Material>("Dusk");
    SetField(dusk, "topColor", Color(0.1f, 0.1f, 0.4f));
    SetField(dusk, "horizonColor", Color(0.9f, 0.5f, 0.2f));
    SetField(dusk, "bottomColor", Color(0.2f, 0.1f, 0.1f));
    RenderSettings::Current().SetSkybox(&dusk);
    // The material's top, horizon and bottom colours become the frame's zenith, horizon and
    // ground, each with an alpha of 1.
    const auto& sky = renderer.Fill().skybox;
    ASSERT_TRUE(sky.has_value());
    EXPECT_EQ(sky->zenith, glm::vec4(0.1f, 0.1f, 0.4f, 1.0f));
    EXPECT_EQ(sky->horizon, glm::vec4(0.9f, 0.5f, 0.2f, 1.0f));
    EXPECT_EQ(sky->ground, glm::vec4(0.2f, 0.1f, 0.1f, 1.0f));

    // The settings are not told to drop the skybox, so the next fill has to notice by itself that
    // the material is gone. The dusk reference must not be used after this.
    world.DestroyImmediate(dusk);
    EXPECT_FALSE(renderer.Fill().skybox.has_value()) << "a destroyed material draws no sky";
}

} // namespace
