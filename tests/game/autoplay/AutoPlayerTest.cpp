// The built-in player in a small level: a wall stands between the machine and the only metal near it. The player
// taps start, steers round the wall rather than into it, and melts the metal behind it, with a first-timer's
// wobbly thumb as with an expert's.
#include "game/autoplay/AutoPlayer.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/physics/Collider.h"
#include "game/flow/GameManager.h"

#include "support/ObjectNamed.h"
#include "support/SceneText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays one walled level from the start tap to the melted crate, once per skill value. The scene
// text is loaded into a fresh world before each run; the test then lets the player act on scripted
// input, steps the world one frame and measures how far the machine is from the wall. Wall and
// crate both stand at x 0, at z 4 and z 7, while the other meltables named in the overrides are
// moved out to z 40.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Main Camera", "tag": "MainCamera",
    "transform": { "localPosition": [0, 11, -11], "localRotation": [42, 0, 0] },
    "components": [ { "type": "Camera", "fieldOfView": 60 }, { "type": "CameraBrain" } ] },
  { "id": "levelText", "name": "LevelText", "components": [ { "type": "Text" } ] },
  { "id": "gameManager", "name": "GameManager",
    "components": [ { "type": "GameManager", "levelText": { "ref": "#levelText", "component": "Text" } } ] },
  { "prefab": "prefabs/stage/Machine" },
  { "prefab": "prefabs/stage/Pools" },
  { "prefab": "prefabs/stage/Cameras" },
  { "prefab": "prefabs/ui/Economy" },
  { "prefab": "prefabs/stage/MeltingControls",
    "overrides": { "Start Button:Button": { "onClick": [ { "target": "#gameManager", "component": "GameManager", "method": "StartLevel" } ] } } },
  { "name": "Wall", "transform": { "localPosition": [0, 1, 4], "localScale": [5, 2, 0.5] },
    "components": [ { "type": "BoxCollider" } ] },
  { "name": "Walled Level",
    "children": [ { "prefab": "prefabs/stage/Stage",
      "overrides": { ":StageManager": { "stageTime": 20 },
        "Meltables/Crate A": { "transform": { "localPosition": [0, 0.5, 7] } },
        "Meltables/Ingot B": { "transform": { "localPosition": [-30, 0.25, 40] } },
        "Meltables/Barrel A": { "transform": { "localPosition": [-36, 1, 40] } },
        "Meltables/Ingot A": { "transform": { "localPosition": [-32, 0.25, 40] } },
        "Meltables/Crate B": { "transform": { "localPosition": [-28, 0.5, 40] } },
        "Meltables/Barrel B": { "transform": { "localPosition": [-34, 1, 40] } } } } ] }
] })";

class AutoPlayerTest : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        // The load errors are compared with an empty list, so a broken scene prints its messages,
        // and a fatal failure here keeps the test body from running.
        ASSERT_EQ(testing_support::LoadSceneText("scenes/WalledLevel.json", kScene), std::vector<std::string>{});
    }

    ember::GameObject& Object(const std::string& name) { return testing_support::LastObjectNamed(world, name); }

    // Declared before the player: members are built in this order and destroyed in reverse, so the
    // world is there for the player's whole life.
    testing_support::TestWorld world;
    // The last argument is fixed, so the runs differ only in the value taken from the suite.
    AutoPlayer player{ember::Input::UseSource<ember::ScriptedInput>(), GetParam(), 1};
};

TEST_P(AutoPlayerTest, StartsTheLevelAndDrivesRoundAWallToTheMetalBehindIt) {
    const ember::Collider& wall = *Object("Wall").GetComponent<ember::Collider>();
    ember::GameObject& crate = Object("Crate A");
    ember::GameObject& machine = Object("Machine");
    bool started = false;
    // 1200 steps of 1/60 s are 20 seconds of world time, the same figure as stageTime in the
    // scene. The loop ends early when the crate goes inactive.
    for (int frame = 0; frame < 60 * 20 && crate.activeSelf(); ++frame) {
        player.Act();
        world.Step(1.0 / 60);
        // Latched, because the state may have moved on from Playing by the time the loop ends.
        started = started || Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::Playing;
        const ember::Vector3 at = machine.transform().position();
        // Nearer than half the machine's narrow side, its box overlaps the wall whichever way it faces.
        const ember::Vector3 touch = wall.ClosestPoint(at);
        // The distance is flat, in x and z, so height plays no part. With the nearest wall point
        // at z 3.75, a machine at z 3.2 is 0.55 away and fails.
        ASSERT_GT(ember::Vector2(at.x - touch.x, at.z - touch.z).magnitude(), 0.6f)
            << "the machine drove into the wall at frame " << frame << ": " << at.x << ", " << at.z;
    }
    EXPECT_TRUE(started) << "the start control was tapped";
    EXPECT_FALSE(crate.activeSelf()) << "the crate behind the wall melted";
}

// Each value gets its own fixture, so no run starts from what another has melted.
INSTANTIATE_TEST_SUITE_P(Skills, AutoPlayerTest, ::testing::Values(1.0f, 0.6f, 0.3f));

} // namespace
