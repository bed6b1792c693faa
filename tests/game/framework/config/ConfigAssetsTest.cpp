// Project configuration assets: the identity and the scene list load by name from the resource folder (and are
// absent without their files), scene references read as their path, and a copied config keeps every field.
#include "support/Fields.h"

#include "ember/content/Resources.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentRoot.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/config/SceneReference.h"
#include "game/framework/config/SceneSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Orvane::GameConfig;
using Orvane::GameSettings;
using testing_support::Field;
using testing_support::SetField;

// Each test gets its own TestWorld, points the content root at a folder, then loads through the
// static GameConfig and GameSettings functions. The copy test and the scene reference test load no
// files and so set no root.
class ConfigAssetsTest : public ::testing::Test {
protected:
    // The root is set through a static call and not on the world, so a loading test has to call
    // this before its first load.
    void UseContent(const std::filesystem::path& root) { ember::ContentRoot::Set(root); }

    const std::filesystem::path gameContent = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
    testing_support::TestWorld world;
};

TEST_F(ConfigAssetsTest, WithoutTheirResourcesBothLoadsGiveNothing) {
    // Absent resources must come back as null pointers. An exception from either load would fail
    // the test.
    UseContent(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/framework/no-such-content");
    EXPECT_EQ(GameConfig::GetGameConfigs(), nullptr);
    EXPECT_EQ(GameSettings::LoadSceneSettings(), nullptr);
}

TEST_F(ConfigAssetsTest, TheGamesOwnResourcesLoadByName) {
    UseContent(gameContent);
    GameConfig* config = GameConfig::GetGameConfigs();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(Field<std::string>(*config, "productName"), "Meltfire");
    // Both calls must return the same address, so callers share one config object and would see
    // each other's changes.
    EXPECT_EQ(config, GameConfig::GetGameConfigs()) << "a resource is loaded once per world";

    SceneSettings* scenes = GameSettings::LoadSceneSettings();
    ASSERT_NE(scenes, nullptr);
    const auto& list = Field<std::vector<SceneReference>>(*scenes, "gameSceneList");
    // This has to be an ASSERT, because calling front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(std::string(list.front()), "scenes/Game.json");
    // STREQ compares characters, so the two constants may live at different addresses.
    EXPECT_STREQ(GameSettings::SETTINGSFILEPATH, SceneSettings::SCENESFILEPATH);
}

TEST_F(ConfigAssetsTest, CodeReadsEveryFieldThroughItsAccessor) {
    UseContent(gameContent);
    GameConfig& config = *GameConfig::GetGameConfigs();
    // Values that may change with the project's content are compared with the reflected field. The
    // product name, build number and missing icon are pinned to literals, so editing those in the
    // content means editing this test too.
    EXPECT_EQ(config.CompanyName(), Field<std::string>(config, "companyName"));
    EXPECT_EQ(config.TeamID(), Field<std::string>(config, "teamID"));
    EXPECT_EQ(config.ProductName(), "Meltfire");
    EXPECT_EQ(config.BundleID(), Field<std::string>(config, "bundleID"));
    EXPECT_EQ(config.Version(), Field<std::string>(config, "version"));
    EXPECT_EQ(config.BuildNo(), 1);
    EXPECT_EQ(config.Icon(), nullptr);

    const SceneSettings& scenes = *GameSettings::LoadSceneSettings();
    // An unset splash scene reads as an empty path, so callers can test the string without a null
    // check.
    EXPECT_EQ(scenes.SplashScene().ScenePath(), "");
    ASSERT_EQ(scenes.GameSceneList().size(), 1u);
    EXPECT_EQ(scenes.GameSceneList()[0].ScenePath(), "scenes/Game.json");
}

TEST_F(ConfigAssetsTest, ASceneReferenceReadsAsItsPath) {
    SceneReference reference;
    EXPECT_EQ(std::string(reference), "");
    // A default reference and a null pointer are different cases: the first gives an empty string,
    // the second throws NullReferenceError, as the last check shows.
    EXPECT_EQ(SceneReference::ToString(&reference), "");
    reference.SetScenePath("scenes/Game.json");
    EXPECT_EQ(reference.ScenePath(), "scenes/Game.json");
    EXPECT_EQ(std::string(reference), "scenes/Game.json");
    EXPECT_THROW(SceneReference::ToString(nullptr), ember::NullReferenceError);
}

TEST_F(ConfigAssetsTest, ACopiedConfigHoldsAllSevenFields) {
    auto& icon = world.CreateAsset<ember::Texture>("Icon");
    auto& original = world.CreateAsset<GameConfig>("Original");
    // The values are non-empty and differ from each other, so a field the copy skipped or mixed up
    // with another would show.
    SetField(original, "companyName", std::string("Orvane"));
    SetField(original, "teamID", std::string("TEAM42"));
    SetField(original, "productName", std::string("Meltfire"));
    SetField(original, "bundleID", std::string("com.orvane.meltfire"));
    SetField(original, "version", std::string("2.3.1"));
    SetField(original, "buildNo", 417);
    SetField(original, "icon", ember::Ref<ember::Texture>(icon));

    GameConfig copy(original);
    for (const char* name : {"companyName", "teamID", "productName", "bundleID", "version"})
        EXPECT_EQ(Field<std::string>(copy, name), Field<std::string>(original, name)) << name;
    EXPECT_EQ(Field<int>(copy, "buildNo"), 417);
    // The copy must refer to the very same texture object; the icon itself is not duplicated.
    EXPECT_EQ(Field<ember::Ref<ember::Texture>>(copy, "icon").Get(), &icon);
    EXPECT_NE(copy.GetInstanceID(), original.GetInstanceID()) << "the copy is an asset of its own";
}

} // namespace
