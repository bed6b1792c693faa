// A tutorial's hand: it slides along the drag it teaches, rests at the end and starts over, and hides once the
// player drags a finger far enough in one go, putting its hint away; taps and short drags leave it showing, and a
// hand that counts no drags stays until its hint is put away by something else.
#include "support/ObjectNamed.h"
#include "support/SceneText.h"

#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/tween/Tweens.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HintHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default screen is the canvas's reference size, so screen pixels are layout units here.
        ASSERT_EQ(testing_support::LoadSceneText("scenes/Hint.json", R"({"objects": [
          {"name": "Hint Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Hint", "id": "hint", "components": [{"type": "RectTransform"}, {"type": "ActiveSwitch"}]},
            {"name": "Hand", "components": [
              {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100]},
              {"type": "HintHand", "from": [0, 0], "to": [300, 0], "dragTime": 1, "restTime": 0.5,
               "dragDistance": 150, "onLearnt": [{"target": "#hint", "component": "ActiveSwitch",
               "method": "SetActive", "argument": false}]}]}]}
        ]})"),
                  std::vector<std::string>{});
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    ember::GameObject& Hand() { return testing_support::ObjectNamed(world, "Hand"); }
    float X() { return Hand().GetComponent<ember::RectTransform>()->anchoredPosition().x; }
    // A finger that lands, moves `step` pixels a frame for `frames` frames, and lifts.
    void Drag(int frames, float step) {
        ember::Vector2 at{300, 300};
        finger.Press(1, at);
        Frame();
        for (int i = 0; i < frames; ++i) {
            at.x += step;
            finger.Press(1, at);
            Frame();
        }
        finger.Release(1);
        Frame();
    }

    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_F(HintHandTest, SlidesAlongTheDragRestsAndStartsOver) {
    Frame(29);
    EXPECT_GT(X(), 100);
    EXPECT_LT(X(), 200);
    Frame(40);
    EXPECT_FLOAT_EQ(X(), 300) << "at the end of the drag, resting";
    Frame(25);
    EXPECT_LT(X(), 20) << "back where the finger lands, on the way again";
    EXPECT_TRUE(Hand().activeSelf());
}

TEST_F(HintHandTest, HidesOnceAFingerHasDraggedFarEnoughInOneGo) {
    Drag(1, 0);
    Drag(10, 10);
    Drag(10, 10);
    EXPECT_TRUE(Hand().activeSelf()) << "a tap and two short drags apart teach nothing";
    EXPECT_TRUE(testing_support::ObjectNamed(world, "Hint").activeSelf());
    Drag(20, 10);
    EXPECT_FALSE(Hand().activeSelf());
    EXPECT_FALSE(testing_support::ObjectNamed(world, "Hint").activeSelf()) << "the learnt gesture puts the hint away";
    EXPECT_FALSE(ember::Tweens::IsTweening(*Hand().GetComponent<ember::RectTransform>()));
}

// Drags on the start screen move no machine: the hint waits for one made in play. A drag distance of 0 counts no
// drags at all (the aim hint waits for a landed shot instead).
TEST(HintHandInPlay, OnlyADragOnceTheLevelHasStartedTeachesAndNoneWithoutADistance) {
    for (const int distance : {150, 0}) {
        testing_support::TestWorld world;
        const std::string scene = R"({"objects": [
          {"id": "levelText", "name": "LevelText", "components": [{"type": "Text"}]},
          {"name": "GameManager", "components": [
            {"type": "GameManager", "levelText": {"ref": "#levelText", "component": "Text"}}]},
          {"name": "Hint Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Hand", "components": [{"type": "RectTransform"},
              {"type": "HintHand", "from": [0, 0], "to": [300, 0], "dragDistance": )" +
                                  std::to_string(distance) + "}]}]}]}";
        ASSERT_EQ(testing_support::LoadSceneText("scenes/HintInPlay.json", scene.c_str()), std::vector<std::string>{});
        ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
        const auto drag = [&] {
            for (int i = 0; i <= 30; ++i) {
                finger.Press(1, {300.0f + 10.0f * i, 300.0f});
                world.Step(1.0 / 60);
            }
            finger.Release(1);
            world.Step(1.0 / 60);
        };
        drag();
        EXPECT_TRUE(testing_support::ObjectNamed(world, "Hand").activeSelf()) << "dragged on the start screen";
        Orvane::Core::GameManager::Instance()->StartLevel();
        drag();
        drag();
        EXPECT_EQ(testing_support::ObjectNamed(world, "Hand").activeSelf(), distance == 0)
            << "dragged in play, drag distance " << distance;
    }
}

} // namespace
