// Level environment: a level's config reaches the scene's render settings on every enable, in order (volume
// profile, skybox, fog switch, then only the fog values its mode uses); a broken level changes nothing.
#include "support/Fields.h"

#include "ember/core/World.h"
#include "ember/render/Material.h"
#include "ember/render/PostProcessProfile.h"
#include "ember/render/PostProcessVolume.h"
#include "ember/render/RenderSettings.h"
#include "game/flow/LevelConfig.h"
#include "game/flow/LevelSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ember::Color;
using ember::FogMode;
using ember::RenderSettings;
using Orvane::Core::LevelSettings;
using testing_support::SetField;

// Enables levels with different configs and reads back the render settings they leave behind. The
// settings are shared, so each test starts from a known scene look, and a level's values differ
// from the scene's in every fog number and in colour; a reading therefore tells which side wrote
// it. `MakeConfig` fills the asset, `MakeLevel` enables a level with it, and `Fog` takes the
// snapshot that the checks compare.
struct FogValues {
    bool fog;
    Color color;
    float start, end, density;
};

class LevelSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { SetSceneLook(); }
    // Also called in the middle of a test, because the settings keep what the last level wrote.
    // The numbers must match those in `ExpectSceneFog`.
    void SetSceneLook() {
        settings.SetFog(true);
        settings.SetFogMode(FogMode::ExponentialSquared);
        settings.SetFogColor(kSceneColor);
        settings.SetFogStartDistance(5.0f);
        settings.SetFogEndDistance(50.0f);
        settings.SetFogDensity(0.3f);
        settings.SetSkybox(&sceneSky);
    }

    // Fills in every fog value whatever the mode, so that a value the mode should not use would
    // show up in the settings. The skybox and volume fields are left for the tests that need them.
    LevelConfig& MakeConfig(const std::string& name, bool fog, FogMode mode) {
        auto& config = world.CreateAsset<LevelConfig>(name);
        SetField(config, "fog", fog);
        SetField(config, "fogMode", mode);
        SetField(config, "fogColor", kLevelColor);
        SetField(config, "fogStart", 20.0f);
        SetField(config, "fogEnd", 120.0f);
        SetField(config, "fogDensity", 0.04f);
        return config;
    }
    // The config is set between the two construction calls, so that it is in place when the level
    // is enabled. The tests read the settings straight afterwards, without a step. A null config
    // leaves the field unset, which is the broken level of the last test.
    LevelSettings& MakeLevel(LevelConfig* config) {
        world.BeginConstruction();
        auto& level = world.CreateGameObject("Level").AddComponent<LevelSettings>();
        if (config) SetField(level, "levelConfig", ember::Ref<LevelConfig>(config));
        world.EndConstruction();
        return level;
    }
    FogValues Fog() const {
        return {settings.fog(), settings.fogColor(), settings.fogStartDistance(), settings.fogEndDistance(),
                settings.fogDensity()};
    }
    // The switch is a parameter of its own because a level with fog off changes it and leaves the
    // other four values alone.
    void ExpectSceneFog(const FogValues& fog, bool on) const {
        EXPECT_EQ(fog.fog, on);
        EXPECT_EQ(fog.color, kSceneColor);
        EXPECT_FLOAT_EQ(fog.start, 5.0f);
        EXPECT_FLOAT_EQ(fog.end, 50.0f);
        EXPECT_FLOAT_EQ(fog.density, 0.3f);
    }
    // The failure arrives as a logged exception and is not thrown to the caller of `MakeLevel`.
    // The count is asserted first so that `errors[0]` is not read from an empty list.
    void ExpectOneNullReference() const {
        const auto errors = world.log.OfType(ember::LogType::Exception);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].message.find("NullReferenceError"), std::string::npos) << errors[0].message;
    }

    static constexpr Color kSceneColor{0.5f, 0.5f, 0.5f};
    static constexpr Color kLevelColor{0.9f, 0.4f, 0.1f};
    // Members are built in the order they are declared, so the world has to stand before
    // `sceneSky`, which is created in it.
    testing_support::TestWorld world;
    RenderSettings& settings = RenderSettings::Current();
    ember::Material& sceneSky = world.CreateAsset<ember::Material>("SceneSky");
};

TEST_F(LevelSettingsTest, OnlyTheFogValuesOfTheLevelsModeApply) {
    // With fog off, the config's colour and its distances of 20 and 120 are not used, although its
    // mode is linear.
    MakeLevel(&MakeConfig("Off", false, FogMode::Linear));
    ExpectSceneFog(Fog(), false);

    // The level before has turned fog off, and without this reset its result would carry over into
    // the next check.
    SetSceneLook();
    // The exponential mode takes colour and density, 0.04 in place of 0.3, while the distances
    // stay at the scene's 5 and 50.
    MakeLevel(&MakeConfig("Exponential", true, FogMode::Exponential));
    FogValues fog = Fog();
    EXPECT_TRUE(fog.fog);
    EXPECT_EQ(fog.color, kLevelColor);
    EXPECT_FLOAT_EQ(fog.density, 0.04f);
    EXPECT_FLOAT_EQ(fog.start, 5.0f);
    EXPECT_FLOAT_EQ(fog.end, 50.0f);

    SetSceneLook();
    MakeLevel(&MakeConfig("Linear", true, FogMode::Linear));
    fog = Fog();
    EXPECT_EQ(fog.color, kLevelColor);
    EXPECT_FLOAT_EQ(fog.start, 20.0f);
    EXPECT_FLOAT_EQ(fog.end, 120.0f);
    EXPECT_FLOAT_EQ(fog.density, 0.3f);
    // The config's mode chooses which values are copied, but is not written to the settings
    // itself.
    EXPECT_EQ(settings.fogMode(), FogMode::ExponentialSquared) << "the scene's own fog mode stays";
    EXPECT_TRUE(world.log.entries.empty());
}

TEST_F(LevelSettingsTest, ALevelWithoutItsOwnSkyboxOrProfileKeepsThePreviousOnes) {
    auto& volume = world.CreateGameObject("Volume").AddComponent<ember::PostProcessVolume>();
    auto& firstSky = world.CreateAsset<ember::Material>("FirstSky");
    auto& firstProfile = world.CreateAsset<ember::PostProcessProfile>("FirstProfile");
    LevelConfig& first = MakeConfig("First", true, FogMode::ExponentialSquared);
    SetField(first, "changeSkybox", true);
    SetField(first, "skybox", ember::Ref<ember::Material>(firstSky));
    SetField(first, "enableVolume", true);
    SetField(first, "volumeProfile", ember::Ref<ember::PostProcessProfile>(firstProfile));
    LevelSettings& firstLevel = MakeLevel(&first);
    EXPECT_EQ(settings.skybox(), &firstSky);
    EXPECT_EQ(volume.profile(), &firstProfile);

    // The first level is gone before the second is made, so what remains in the settings and the
    // volume is left over and not applied again.
    world.DestroyImmediate(firstLevel.gameObject());
    MakeLevel(&MakeConfig("Second", false, FogMode::ExponentialSquared));
    EXPECT_EQ(settings.skybox(), &firstSky);
    EXPECT_EQ(volume.profile(), &firstProfile);
    EXPECT_FALSE(settings.fog()) << "the fog switch is always set";

    // The scene's sky goes back in before each enable, because `firstSky` is still set and a level
    // that did nothing would pass unnoticed.
    settings.SetSkybox(&sceneSky);
    LevelSettings& again = MakeLevel(&first);
    again.SetEnabled(false);
    EXPECT_EQ(settings.skybox(), &firstSky) << "disabling restores nothing";
    settings.SetSkybox(&sceneSky);
    again.SetEnabled(true);
    EXPECT_EQ(settings.skybox(), &firstSky) << "every enable applies again";
}

TEST_F(LevelSettingsTest, AVolumeLevelWithoutAVolumeInTheSceneChangesNothing) {
    auto& levelSky = world.CreateAsset<ember::Material>("LevelSky");
    // Fog is off here and on in the scene, so a level that got as far as the fog switch would be
    // caught.
    LevelConfig& config = MakeConfig("NoVolume", false, FogMode::Linear);
    SetField(config, "enableVolume", true);
    SetField(config, "changeSkybox", true);
    SetField(config, "skybox", ember::Ref<ember::Material>(levelSky));
    // The volume is looked up first, so its absence ends the whole application before the skybox
    // and fog are reached.
    MakeLevel(&config);
    ExpectOneNullReference();
    EXPECT_EQ(settings.skybox(), &sceneSky);
    ExpectSceneFog(Fog(), true);
}

TEST_F(LevelSettingsTest, ALevelWithoutAConfigChangesNothing) {
    MakeLevel(nullptr);
    ExpectOneNullReference();
    EXPECT_EQ(settings.skybox(), &sceneSky);
    ExpectSceneFog(Fog(), true);
}

} // namespace
