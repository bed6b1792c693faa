// The melting phase's HUD in the game scene as it ships, on level 1: the bar's lighter fill runs ahead of the
// melted count while the fire burns an object, and the count moves only once it melts; the end screen tells the
// coins the level brought in. And on a small level whose metal all stands far off to the left, a badge at the left
// of the view points at it until the machine has driven near enough to see it.
#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/economy/PlayerEconomy.h"
#include "game/stage/StageManager.h"

#include "support/GameScene.h"
#include "support/SceneText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ember::Vector2;

// Starts each test with the level already running: SetUp taps the start button, Hold steers with a
// touch, and Label and Fill read the HUD. The helpers look their object up by name on each call,
// so a test sees the value of the current frame. The name must belong to an object that carries
// the Text or Image asked for.
class HudTest : public testing_support::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        Tap("Start Button");
    }

    std::string Label(const std::string& name) { return Object(name).GetComponent<ember::Text>()->text(); }
    float Fill(const std::string& name) { return Object(name).GetComponent<ember::Image>()->fillAmount(); }
    // Drags the joystick with touch 2. The first press lands on the centre and gets a frame of its
    // own, and the second press of the same touch moves it 150 along way, so {0, 1} pushes
    // straight up. The move takes effect in the caller's next frame, and the touch stays down
    // until Release(2).
    void Hold(Vector2 way) {
        const Vector2 stick = Centre("Joystick");
        finger.Press(2, stick);
        Frame();
        finger.Press(2, stick + way * 150.0f);
    }
};

TEST_F(HudTest, TheBarsLighterFillRunsAheadOfTheCountWhileTheFireBurns) {
    Hold({0, 1});
    float ahead = 0;
    // Up to the barrel ahead, then stand and burn it.
    bool driving = true;
    // The limit of 480 frames keeps a run that never melts anything from hanging; the label check
    // after the loop then reports it.
    for (int frame = 0; frame < 60 * 8 && Label("Melted Amount") == "0.0"; ++frame) {
        if (driving && Object("Machine").transform().position().z > 5) {
            finger.Release(2);
            driving = false;
        }
        Frame();
        // The frame just run may have melted the object and begun to fill the bar, so the check
        // for an empty bar must not see it.
        if (Label("Melted Amount") != "0.0") break;
        ASSERT_EQ(Fill("Melted Bar"), 0.0f) << "nothing has melted yet";
        ahead = std::max(ahead, Fill("Pending Bar"));
    }
    EXPECT_GT(ahead, 0.1f) << "the burning showed before the first melt";
    ASSERT_NE(Label("Melted Amount"), "0.0");
    Frame(30);
    // The bar shows a share of the quota, not of all the metal: 10 melted of a quota of 40 would
    // fill it to 0.25.
    const float melted = StageManager::Instance()->MeltedAmount() / StageManager::Instance()->MeltQuota();
    EXPECT_NEAR(Fill("Melted Bar"), melted, 1e-4f);
    EXPECT_GE(Fill("Pending Bar"), Fill("Melted Bar")) << "never behind what has melted";
}

TEST_F(HudTest, TheEndScreenTellsTheCoinsTheLevelBroughtIn) {
    Orvane::Game::PlayerEconomy::Instance()->AddMoney(12.5f);
    // 0.1 has no exact float value, so thirty separate additions gather a rounding error that one
    // addition of 3 would not. The sum meant is 12.5 + 30 * 0.1 = 15.5.
    for (int shot = 0; shot < 30; ++shot) Orvane::Game::PlayerEconomy::Instance()->AddMoney(0.1f);
    StageManager::Instance()->WinLevel();
    Frame();
    EXPECT_EQ(Label("Earned Coins"), "+$15.5") << "in whole cents, whatever thirty float additions left over";
}

// All six meltable objects stand between x -31 and -26, so whichever one the badge picks lies to
// the left. The camera follows the machine and so brings them into view as it drives. The stage
// time of 30 seconds outlasts the drive below.
constexpr const char* kFarMetal = R"({ "objects": [
  { "id": "camera", "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" }, { "type": "CameraBrain" } ] },
  { "id": "levelText", "name": "LevelText", "components": [ { "type": "Text" } ] },
  { "id": "gameManager", "name": "GameManager",
    "components": [ { "type": "GameManager", "levelText": { "ref": "#levelText", "component": "Text" } } ] },
  { "prefab": "prefabs/stage/Machine", "id": "machine" },
  { "prefab": "prefabs/stage/Pools" },
  { "prefab": "prefabs/stage/Cameras",
    "overrides": { "Game Cam:VirtualCamera": { "follow": "#machine", "followOffset": [0, 9, -8] },
                   "Game Cam": { "transform": { "localPosition": [0, 9, -8], "localRotation": [38, 0, 0] } } } },
  { "prefab": "prefabs/stage/MeltingControls",
    "overrides": { "Start Button:Button": { "onClick": [ { "target": "#gameManager", "component": "GameManager", "method": "StartLevel" } ] } } },
  { "name": "Far Level",
    "children": [ { "prefab": "prefabs/stage/Stage",
      "overrides": { ":StageManager": { "stageTime": 30 },
        "Meltables/Crate A": { "transform": { "localPosition": [-26, 0.5, 2] } },
        "Meltables/Barrel A": { "transform": { "localPosition": [-28, 1, 4] } },
        "Meltables/Ingot A": { "transform": { "localPosition": [-27, 0.25, 0] } },
        "Meltables/Crate B": { "transform": { "localPosition": [-30, 0.5, 3] } },
        "Meltables/Barrel B": { "transform": { "localPosition": [-29, 1, 1] } },
        "Meltables/Ingot B": { "transform": { "localPosition": [-31, 0.25, 2] } } } } ] }
] })";

TEST(MetalPointer, PointsAtMetalOutOfViewUntilTheMachineHasDrivenNearEnoughToSeeIt) {
    testing_support::TestWorld world;
    ASSERT_EQ(testing_support::LoadSceneText("scenes/FarMetal.json", kFarMetal), std::vector<std::string>{});
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    };
    // Gives null when no object of that name is shown, which is how the checks below tell that the
    // badge is hidden.
    const auto shown = [&](const char* name) { return testing_support::ShownObject(world, name); };
    // Takes the result of shown without a null check, so the name must be on screen at the time of
    // the call.
    const auto centre = [&](const char* name) {
        return shown(name)->GetComponent<ember::RectTransform>()->screenRect().center();
    };
    frames(1);
    EXPECT_EQ(shown("Pointer Badge"), nullptr) << "not before the level starts";
    finger.Press(1, centre("Start Button"));
    frames(1);
    // The release comes a frame after the press, so the button sees a touch go down and come up
    // again; two more frames then let the level start and the badge appear.
    finger.Release(1);
    frames(2);
    ASSERT_NE(shown("Pointer Badge"), nullptr);
    EXPECT_EQ(shown("Pointer Arrow")->GetComponent<ember::Text>()->text(), "\u2190");
    const ember::Rect badge = shown("Pointer Badge")->GetComponent<ember::RectTransform>()->screenRect();
    EXPECT_GE(badge.xMin(), 0.0f);
    // On a view 1080 wide the badge's centre must lie left of 162, while the check above keeps its
    // left edge on the screen.
    EXPECT_LT(badge.center().x, ember::Screen::width() * 0.15f) << "at the left edge of the view";

    const Vector2 stick = centre("Joystick");
    finger.Press(2, stick);
    frames(1);
    finger.Press(2, stick + Vector2(-150, 0));
    // Six seconds of driving at 60 frames a second, far less than the stage time, so the badge
    // cannot have gone because the timer ran out.
    frames(60 * 6);
    EXPECT_EQ(shown("Pointer Badge"), nullptr) << "the metal is in view";
}

} // namespace
