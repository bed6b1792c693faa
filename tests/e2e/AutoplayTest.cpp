// The built-in player through the executable: one process per level on one set of saves, each picking up where
// the last one stopped, with the store checked between them; a player without skill loses and keeps its place.
#include "ember/prefs/Prefs.h"
#include "game/autoplay/LevelResult.h"
#include "support/Executable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using testing_support::Meltfire;
using testing_support::RunResult;
using testing_support::TempDir;

// The saved values a test compares after a game process has ended. Read fills them by position, so
// the order of the fields here and the order of the values there must change together.
struct Store {
    int level, attempts, machine, fire, time;
    float balance;
};

// Opens the store in the test's own process, which is possible once the game has ended, and closes
// it again before the next game starts. A key that is missing reads as a new player's value: level
// 1 and 0 for the rest.
Store Read(const std::filesystem::path& dir) {
    ember::Prefs::Open(dir / "prefs.sqlite3");
    const Store store{ember::Prefs::GetInt("Level", 1),        ember::Prefs::GetInt("Attempts", 0),
                      ember::Prefs::GetInt("MachineLevel", 0), ember::Prefs::GetInt("FireDamage", 0),
                      ember::Prefs::GetInt("StageTime", 0),    ember::Prefs::GetFloat("Player Currency", 0)};
    ember::Prefs::Close();
    return store;
}

// The level's report line, which the run must print.
LevelResult Report(const RunResult& run) {
    // The groups are level, fired, landed, outcome and balance, in that order. A line such as
    // "level 2: Yard, melted 3.5 / 4.0, bullets 9 fired 7 landed, won, balance 12.5, 30.1 s" gives
    // 2, 9, 7, won and 12.5.
    static const std::regex line(R"(level (\d+): [^,]+, melted [\d.]+ / [\d.]+, bullets (\d+) fired (\d+) landed, )"
                                 R"((won|lost)[^,]*, balance ([\d.]+), [\d.]+ s)");
    std::smatch m;
    // ADD_FAILURE marks the test as failed but lets it run on, because a function that returns a
    // value cannot use ASSERT. The caller then gets an empty result.
    if (!std::regex_search(run.output, m, line)) {
        ADD_FAILURE() << "no level line in: " << run.output;
        return {};
    }
    LevelResult result;
    result.level = std::stoi(m[1]);
    result.fired = std::stoi(m[2]);
    result.landed = std::stoi(m[3]);
    result.won = m[4] == "won";
    result.balance = std::stof(m[5]);
    return result;
}

TEST(Autoplay, LevelsOneToThreeEachInAProcessOfItsOwnContinueFromTheSavedLevel) {
    const auto dir = TempDir("autoplay");
    float balance = 0;
    for (int level = 1; level <= 3; ++level) {
        // No --level is passed, so the second and third process can learn their level from the
        // data folder alone.
        const RunResult run = Meltfire("--headless --autoplay --levels 1 --seed 3 --data-dir " + dir.string());
        ASSERT_EQ(run.code, 0) << run.output;
        const LevelResult line = Report(run);
        EXPECT_EQ(line.level, level) << "the saved level is where play goes on: " << run.output;
        ASSERT_TRUE(line.won) << run.output;
        EXPECT_GT(line.fired, 0);
        EXPECT_GT(line.landed, 0);
        EXPECT_LE(line.landed, line.fired);
        EXPECT_NE(run.output.find("autoplay: 1 of 1 levels won"), std::string::npos) << run.output;
        const Store store = Read(dir);
        EXPECT_EQ(store.level, level + 1);
        EXPECT_EQ(store.attempts, 0);
        // The report carries the balance as decimal text, hence the small allowance.
        EXPECT_NEAR(store.balance, line.balance, 0.01f) << "the report shows the stored balance";
        EXPECT_GT(store.balance, balance) << "every landing paid";
        EXPECT_EQ(store.machine + store.fire + store.time, 0) << "a win takes the upgrades back to level 0";
        // Carried into the next round, so each level has to leave more money than the one before
        // it.
        balance = store.balance;
    }
    std::filesystem::remove_all(dir);
}

TEST(Autoplay, WithoutSkillTheLevelIsLostAndPlayedAgain) {
    const auto dir = TempDir("autoplay-lost");
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const RunResult run = Meltfire("--headless --autoplay 0 --levels 1 --seed 3 --data-dir " + dir.string());
        // A lost level is still a run that went well, so the exit code stays 0.
        ASSERT_EQ(run.code, 0) << run.output;
        const LevelResult line = Report(run);
        EXPECT_EQ(line.level, 1);
        EXPECT_FALSE(line.won) << run.output;
        const Store store = Read(dir);
        EXPECT_EQ(store.level, 1);
        // The count lives in the store: the second process finds 1 there and leaves 2.
        EXPECT_EQ(store.attempts, attempt);
    }
    std::filesystem::remove_all(dir);
}

// The last level number there can be is reported as itself, not wrapped round through a float.
TEST(Autoplay, TheLastLevelNumberIsReportedAsItIs) {
    const auto dir = TempDir("autoplay-last");
    const RunResult run =
        Meltfire("--headless --autoplay 0 --levels 1 --seed 3 --level 2147483647 --data-dir " + dir.string());
    ASSERT_EQ(run.code, 0) << run.output;
    // A float near this size steps by more than 1 and would turn 2147483647 into 2147483648, which
    // no longer fits an int.
    EXPECT_EQ(Report(run).level, 2147483647) << run.output;
    std::filesystem::remove_all(dir);
}

// The player acts only through input, so its touches alone, played back, end in the same state.
TEST(Autoplay, ARecordedGameReplaysToTheSameState) {
    const auto dir = TempDir("autoplay-replay");
    // Recording is refused when the folder of its file does not exist, so the folder is made
    // first.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "game.replay").string();
    const RunResult played =
        Meltfire("--headless --autoplay 0.6 --levels 1 --seed 9 --record " + file + " --data-dir " + dir.string());
    ASSERT_EQ(played.code, 0) << played.output;
    // Neither seed nor data folder is given: the recording has to bring along what the replay
    // needs.
    const RunResult replayed = Meltfire("--headless --replay " + file);
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    static const std::regex state(R"(, state ([0-9a-f]+)\))");
    // The matches point into the two output strings, which therefore have to outlive them.
    std::smatch first, second;
    ASSERT_TRUE(std::regex_search(played.output, first, state)) << played.output;
    ASSERT_TRUE(std::regex_search(replayed.output, second, state)) << replayed.output;
    EXPECT_EQ(first[1], second[1]);
    std::filesystem::remove_all(dir);
}

TEST(Autoplay, SkillOutsideZeroToOneAndLevelsWithoutThePlayerAreRefused) {
    for (const char* args :
         {"--autoplay 1.5", "--autoplay -0.2", "--autoplay much", "--levels 2", "--autoplay --levels 0"})
        EXPECT_EQ(Meltfire(std::string(args) + " --headless --frames 1").code, 2) << args;
}

} // namespace
