// A small level played through the input layer: a tap on the start button (which then goes), then the stick held
// forward drives the machine into two meltable objects (the level's other four stand far behind). Both melt in the
// order they are reached, their loads sit in the product store in that order, the bar, its marker and the label show
// the melted metal, the timer ends the phase with the verdict for a missed quota, and the clip events lead into the
// boss fight.
#include "ember/camera/VirtualCamera.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/Button.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/stage/Meltable.h"
#include "game/stage/ProductManager.h"

#include "support/ObjectNamed.h"
#include "support/SceneText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kScene = R"({ "objects": [
  { "id": "levelText", "name": "LevelText", "components": [ { "type": "Text" } ] },
  { "id": "gameManager", "name": "GameManager",
    "components": [ { "type": "GameManager", "levelText": { "ref": "#levelText", "component": "Text" } } ] },
  { "prefab": "prefabs/stage/Machine" },
  { "prefab": "prefabs/stage/Pools" },
  { "prefab": "prefabs/stage/Cameras" },
  { "prefab": "prefabs/stage/MeltingControls",
    "overrides": { "Start Button:Button": { "onClick": [ { "target": "#gameManager", "component": "GameManager", "method": "StartLevel" } ] } } },
  { "name": "Small Level",
    "children": [ { "prefab": "prefabs/stage/Stage",
      "overrides": { ":StageManager": { "stageTime": 6 },
        "Meltables/Crate A": { "transform": { "localPosition": [0, 0.5, 7.5] } },
        "Meltables/Ingot B": { "transform": { "localPosition": [0, 0.25, 11] } },
        "Meltables/Barrel A": { "transform": { "localPosition": [-6, 1, -40] } },
        "Meltables/Ingot A": { "transform": { "localPosition": [-2, 0.25, -40] } },
        "Meltables/Crate B": { "transform": { "localPosition": [2, 0.5, -40] } },
        "Meltables/Barrel B": { "transform": { "localPosition": [6, 1, -40] } } } } ] }
] })";

class MeltingLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(testing_support::LoadSceneText("scenes/MeltingLevel.json", kScene), std::vector<std::string>{});
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    ember::GameObject& Object(const std::string& name) { return testing_support::LastObjectNamed(world, name); }
    ember::Vector2 Centre(const std::string& name) {
        return Object(name).GetComponent<ember::RectTransform>()->screenRect().center();
    }
    std::string Label(const std::string& name) { return Object(name).GetComponent<ember::Text>()->text(); }

    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_F(MeltingLevelTest, TouchesDriveTheMachineIntoTwoObjectsAndTheTimerLeadsIntoTheBossFight) {
    const auto state = [] { return Orvane::Core::GameManager::Instance()->GameState(); };
    ASSERT_TRUE(Object("Crate A").activeSelf());
    finger.Press(1, Centre("Start Button"));
    Frame();
    finger.Release(1);
    Frame();
    ASSERT_EQ(state(), Orvane::Core::GameState::Playing);

    const ember::Vector2 stick = Centre("Joystick") - ember::Vector2(0, 200);
    finger.Press(2, stick);
    Frame();
    finger.Press(2, stick + ember::Vector2(0, 150));
    // Forward until the crate has melted and a little beyond, then stop with the ingot in the fire.
    std::vector<std::string> melted;
    int coasting = -1;
    for (int frame = 0; frame < 60 * 6 && state() == Orvane::Core::GameState::Playing; ++frame) {
        Frame();
        for (const char* name : {"Crate A", "Ingot B"})
            if (!Object(name).activeSelf() && std::find(melted.begin(), melted.end(), name) == melted.end())
                melted.push_back(name);
        if (!melted.empty() && coasting < 0) coasting = 40;
        if (coasting > 0 && --coasting == 0) finger.Release(2);
    }
    ASSERT_EQ(melted, (std::vector<std::string>{"Crate A", "Ingot B"}));
    for (const char* far : {"Barrel A", "Ingot A", "Crate B", "Barrel B"}) EXPECT_TRUE(Object(far).activeSelf()) << far;
    const auto& store = Object("Machine").GetComponent<ProductManager>()->BulletDataList();
    ASSERT_EQ(store.size(), 2u);
    EXPECT_FLOAT_EQ(store[0]->Damage(), 10.0f) << "the crate's load first";
    EXPECT_FLOAT_EQ(store[1]->Damage(), 15.0f);
    Frame(30);
    EXPECT_EQ(Label("Melted Amount"), "25.0");
    EXPECT_NEAR(Object("Melted Bar").GetComponent<ember::Image>()->fillAmount(), 25.0f / 54.0f, 1e-4f)
        << "the quota is 0.6 of all six objects' 90";
    EXPECT_NEAR(Object("Melted Indicator").GetComponent<ember::RectTransform>()->anchoredPosition().x,
                -350.0f + 700.0f * 25.0f / 54.0f, 0.01f)
        << "the marker rides along the bar";
    EXPECT_EQ(Label("Timer"), "0:00");
    EXPECT_TRUE(Object("Time Is Up").activeSelf()) << "25 of a quota of 54";
    EXPECT_FALSE(Object("Well Done").activeSelf());
    EXPECT_EQ(state(), Orvane::Core::GameState::Idle);

    EXPECT_FALSE(Object("Start Button").activeSelf()) << "gone since the tap";

    Frame(60 * 4);
    EXPECT_EQ(Object("Boss Fight Cam").GetComponent<ember::VirtualCamera>()->priority(), 1);
    EXPECT_EQ(Object("Game Cam").GetComponent<ember::VirtualCamera>()->priority(), 0);
    EXPECT_FALSE(Object("Gameplay UI").activeSelf());
    EXPECT_TRUE(Object("Boss Fight UI").activeSelf());
    EXPECT_FALSE(Object("Boss Fight Intro").activeSelf());
    EXPECT_EQ(state(), Orvane::Core::GameState::End);
}

} // namespace
