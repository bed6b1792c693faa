// Upgrades bought in the game scene as it ships, on the start screen of level 1 with money saved: each shows what
// it bought in the frame of the tap (the timer a second longer, the next machine model, the hotter fire), and a won
// level, which takes every upgrade back to its first level, takes the fire's damage back with it.
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/framework/FloatReference.h"
#include "game/stage/Player.h"
#include "game/stage/StageManager.h"

#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class UpgradePurchaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ember::Prefs::OpenInMemory();
        ember::Prefs::SetFloat("Player Currency", 1000);
        ember::Random::InitState(1);
        ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
        const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(root);
        ember::ContentLoader loader(root);
        loader.LoadScene("scenes/Game.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        Frame();
    }
    void TearDown() override { ember::Prefs::Close(); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    ember::GameObject& Object(const std::string& name) {
        ember::GameObject* found = nullptr;
        world.ForEachObject([&](ember::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) found = &go;
        });
        if (!found) throw std::invalid_argument("no active object " + name);
        return *found;
    }
    // Lifts in the frame after it lands, and the frame of the lift is the one looked at.
    void Tap(const std::string& name) {
        finger.Press(1, Object(name).GetComponent<ember::RectTransform>()->screenRect().center());
        Frame();
        finger.Release(1);
        Frame();
    }
    std::string Label(const std::string& name) { return Object(name).GetComponent<ember::Text>()->text(); }
    float FireDamage() { return testing_support::Field<FloatReference>(Machine(), "damage").Value(); }
    Player& Machine() { return *Object("Machine").GetComponent<Player>(); }
    std::string Model() {
        for (const char* model : {"Model1", "Model2", "Model3", "Model4"}) {
            bool shown = false;
            world.ForEachObject([&](ember::GameObject& go) { shown |= go.name() == model && go.activeInHierarchy(); });
            if (shown) return model;
        }
        return "none";
    }

    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_F(UpgradePurchaseTest, EachUpgradeShowsWhatItBoughtInTheFrameOfTheTap) {
    const struct {
        const char* button;
        std::function<std::string()> shows;
        std::string before;
        std::string after;
    } table[] = {
        {"Time Upgrade", [this] { return Label("Timer"); }, "0:40", "0:41"},
        {"Machine Upgrade", [this] { return Model(); }, "Model1", "Model2"},
        {"Fire Upgrade", [this] { return std::to_string(FireDamage()); }, std::to_string(4.0f), std::to_string(6.0f)},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.shows(), row.before) << row.button;
        Tap(row.button);
        EXPECT_EQ(row.shows(), row.after) << row.button;
    }
}

TEST_F(UpgradePurchaseTest, AWonLevelTakesTheFireBackToItsFirstLevel) {
    Tap("Fire Upgrade");
    ASSERT_FLOAT_EQ(FireDamage(), 6.0f);
    Tap("Start Button");
    StageManager::Instance()->WinLevel();
    Frame();
    Tap("Next Button");
    Frame(2);
    EXPECT_EQ(Label("LevelText"), "Level 2");
    EXPECT_EQ(Label("Level"), "Lvl 1") << "the panel's first button, back at its first level";
    EXPECT_FLOAT_EQ(FireDamage(), 4.0f);
}

} // namespace
