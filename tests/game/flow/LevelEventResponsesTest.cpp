// Content answers the level channel's moments: each raise runs its own response list, and only that one.
#include "support/ObjectNamed.h"
#include "support/SceneText.h"

#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "game/framework/events/EventManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads a scene of four inactive objects and one listener, whose four lists each switch on a
// different object, then raises the level moments one after another. Nothing is switched off
// again, so the names of the active objects add up from raise to raise, and each new name shows
// which list has just run. A raise that ran a second list would add a name too early.
TEST(LevelEventResponses, EachMomentRunsItsOwnResponses) {
    testing_support::TestWorld world;
    // One switch per moment, each shown by its own list.
    ASSERT_EQ(testing_support::LoadSceneText("scenes/Moments.json", R"({"objects": [
      {"name": "Started", "id": "started", "active": false, "components": [{"type": "ActiveSwitch"}]},
      {"name": "Won", "id": "won", "active": false, "components": [{"type": "ActiveSwitch"}]},
      {"name": "Lost", "id": "lost", "active": false, "components": [{"type": "ActiveSwitch"}]},
      {"name": "Created", "id": "created", "active": false, "components": [{"type": "ActiveSwitch"}]},
      {"name": "Listener", "components": [{"type": "LevelEventResponses",
        "onLevelStarted": [{"target": "#started", "component": "ActiveSwitch", "method": "SetActive", "argument": true}],
        "onLevelSuccessed": [{"target": "#won", "component": "ActiveSwitch", "method": "SetActive", "argument": true}],
        "onLevelFailed": [{"target": "#lost", "component": "ActiveSwitch", "method": "SetActive", "argument": true}],
        "onNextLevelCreated": [{"target": "#created", "component": "ActiveSwitch", "method": "SetActive",
                                "argument": true}]}]}
    ]})"),
              std::vector<std::string>{});
    // A frame passes before the first raise, so the empty string below also shows that loading and
    // starting run no response.
    world.Step(1.0 / 60);
    // Names come out in the order of this array, not of the raises: failing and then winning gives
    // "Started Won Lost". The lookup has to find inactive objects too, since all four begin that
    // way.
    const auto shown = [&] {
        std::string names;
        for (const char* name : {"Started", "Won", "Lost", "Created"})
            if (testing_support::ObjectNamed(world, name).activeSelf())
                names += std::string(names.empty() ? "" : " ") + name;
        return names;
    };
    using Orvane::Core::EventManager;
    EXPECT_EQ(shown(), "");
    EventManager::StartLevel(1);
    EXPECT_EQ(shown(), "Started");
    EventManager::FailLevel(1);
    EXPECT_EQ(shown(), "Started Lost");
    EventManager::SuccessLevel(1);
    EXPECT_EQ(shown(), "Started Won Lost");
    EventManager::NextLevel(1);
    EXPECT_EQ(shown(), "Started Won Lost") << "leaving for the next level has no list of its own";
    EventManager::CreateNextLevel();
    EXPECT_EQ(shown(), "Started Won Lost Created");
}

} // namespace
