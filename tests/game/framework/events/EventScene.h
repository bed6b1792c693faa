// Loads the listener fixture scene into the test's world and finds its parts.
#pragma once

#include "EventProbes.h"

#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/events/GameEventListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

class EventScene : public ::testing::Test {
protected:
    void SetUp() override {
        ember::ContentLoader loader(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/framework/fixtures");
        loader.LoadScene("scenes/Listeners.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        // The cast gives null both for a missing asset and for one of another type; the ASSERT
        // below stops the test in either case.
        hit = dynamic_cast<GameEvent*>(loader.LoadAsset("assets/events/hit"));
        probe = world.FindObjectOfType<event_test::EventProbe>();
        ASSERT_TRUE(hit && probe);
    }
    // The search must also find disabled listeners, because tests look one up again to re-enable
    // it. An unknown name throws, since a reference cannot be null.
    GameEventListener& Listener(const std::string& name) {
        for (GameEventListener* l : world.FindObjectsOfType<GameEventListener>(true))
            if (l->gameObject().name() == name) return *l;
        throw std::invalid_argument("no listener " + name);
    }
    std::vector<std::string> Raise() {
        // Cleared first, so the returned words cover this raise alone, in call order.
        probe->said.clear();
        hit->Raise();
        return probe->said;
    }

    // Built before SetUp runs, so the scene loads into it.
    testing_support::TestWorld world;
    GameEvent* hit = nullptr;
    event_test::EventProbe* probe = nullptr;
};
