// A long session in one process: the built-in player plays the game scene level after level (1,000 unless
// MELTFIRE_SOAK_LEVELS says otherwise) on in-memory saves with simulated time. At each level's end it takes the
// objects the world holds, the pooled copies and resident memory; after the first levels none of them may grow
// (memory by a few MiB at most), and nothing may be logged as a warning, an error or an exception.
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelWatch.h"
#include "game/pools/Poolable.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

size_t ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

struct Census {
    size_t objects = 0;
    size_t pooled = 0;
    size_t residentKiB = 0;
};

Census Take(const ember::World& world) {
    Census census;
    world.ForEachObject([&](ember::GameObject& go) {
        ++census.objects;
        if (go.GetComponent<Poolable>()) ++census.pooled;
    });
    census.residentKiB = ResidentKiB();
    return census;
}

int LevelsToPlay() {
    const char* asked = std::getenv("MELTFIRE_SOAK_LEVELS");
    return asked && *asked ? std::max(1, std::atoi(asked)) : 1000;
}

TEST(LongRun, LevelAfterLevelKeepsObjectsPoolsMemoryAndLogFlat) {
    constexpr int kSettled = 20; // levels after which every pool has met its busiest level of the catalogue
    [[maybe_unused]] constexpr size_t kMemoryGrowthKiB = 4096; // unread under AddressSanitizer
    const int levels = LevelsToPlay();
    ember::Prefs::OpenInMemory();
    ember::Random::InitState(1);
    ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
    std::vector<std::string> complaints;
    ember::Debug::SetEchoToStderr(false);
    const auto listener = ember::Application::logMessageReceived.Add(
        [&complaints](const std::string& message, const std::string&, ember::LogType type) {
            if (type != ember::LogType::Log && complaints.size() < 20) complaints.push_back(message);
        });
    {
        ember::World world;
        const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(root);
        ember::ContentLoader::RegisterScenes(root);
        ember::SceneManager::LoadScene("Game");
        AutoPlayer player(ember::Input::UseSource<ember::ScriptedInput>(), 1.0f, 1);
        LevelWatch watch;

        std::vector<Census> atEnd;
        int won = 0;
        const auto began = std::chrono::steady_clock::now();
        // A level takes a few minutes of game time at most; a run that stops ending levels fails rather than hangs.
        const long long frameBound = 60LL * 60 * 10 * levels;
        for (long long frame = 0; static_cast<int>(atEnd.size()) < levels && frame < frameBound; ++frame) {
            world.Step(1.0 / 60);
            if (const auto result = watch.AfterFrame()) {
                won += result->won ? 1 : 0;
                atEnd.push_back(Take(world));
            }
            player.Act();
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ASSERT_EQ(static_cast<int>(atEnd.size()), levels) << "the player stopped finishing levels";

        const size_t settled = std::min<size_t>(kSettled, atEnd.size()) - 1;
        Census most{};
        for (size_t i = settled + 1; i < atEnd.size(); ++i) {
            most.objects = std::max(most.objects, atEnd[i].objects);
            most.pooled = std::max(most.pooled, atEnd[i].pooled);
            most.residentKiB = std::max(most.residentKiB, atEnd[i].residentKiB);
        }
        const Census& first = atEnd[settled];
        std::printf("long run: %d levels (%d won), %.0f s of game time in %.1f s; after level %zu: %zu objects, "
                    "%zu pooled, %zu KiB resident; most after it: %zu objects, %zu pooled, %zu KiB resident\n",
                    levels, won, ember::Time::timeAsDouble(), wall, settled + 1, first.objects, first.pooled,
                    first.residentKiB, most.objects, most.pooled, most.residentKiB);
        if (atEnd.size() > settled + 1) {
            EXPECT_LE(most.objects, first.objects) << "the world keeps objects from level to level";
            EXPECT_LE(most.pooled, first.pooled) << "a pool grew past its first levels' size";
#if !defined(__SANITIZE_ADDRESS__)
            // AddressSanitizer's quarantine keeps freed memory by design.
            EXPECT_LE(most.residentKiB, first.residentKiB + kMemoryGrowthKiB) << "resident memory grew";
#endif
        }
    }
    ember::Application::logMessageReceived.Remove(listener);
    ember::Debug::SetEchoToStderr(true);
    ember::Prefs::Close();
    EXPECT_EQ(complaints, std::vector<std::string>{}) << "warnings, errors or exceptions were logged";
}

} // namespace
