// The executable as a player or a script runs it.
#include "ember/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct RunResult {
    int code;
    std::string output;
};

RunResult Meltfire(const std::string& args) {
    const std::string command = std::string(MELTFIRE_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("meltfire-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace

TEST(CommandLine, HeadlessRunSavesProgressInTheDataDir) {
    const auto dir = TempDir("headless");
    const RunResult run = Meltfire("--headless --frames 30 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, HelpListsEveryFlag) {
    const RunResult run = Meltfire("--help");
    EXPECT_EQ(run.code, 0);
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--seed", "--data-dir", "--fps", "--windowed",
                             "--help", "validate", "--content", "--version"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadValuesGetOneLineAndExitCodeTwo) {
    for (const char* args : {"--frames -3", "--fps 0", "--fps many", "--windowed 540by960", "--windowed 10x10",
                             "--no-such-flag", "--seed -1", "--seed many", "--screenshot",
                             "--screenshot /no/such/folder/shot.png", "--content /no/such/folder", "--data-dir ''"}) {
        const RunResult run = Meltfire(std::string(args) + " --headless");
        EXPECT_EQ(run.code, 2) << args << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << ": " << run.output;
    }
}

TEST(CommandLine, BrokenContentStopsTheGameWithTheLocatedLine) {
    struct Case {
        const char* name;
        void (*breakTree)(const std::filesystem::path& scene);
        const char* line;
    };
    const Case cases[] = {
        {"missing-level",
         [](const std::filesystem::path& scene) {
             std::ifstream in(scene);
             std::stringstream text;
             text << in.rdbuf();
             std::string json = text.str();
             const size_t at = json.find("levels/Level3");
             ASSERT_NE(at, std::string::npos);
             json.replace(at, 13, "levels/Level9");
             in.close();
             std::ofstream(scene) << json;
         },
         "scenes/Game.json: LevelManager:LevelManager: allLevels[2]: missing file levels/Level9.json"},
        {"missing-scene", [](const std::filesystem::path& scene) { std::filesystem::remove(scene); },
         "scenes/Game.json: missing file"},
    };
    for (const Case& c : cases) {
        const auto content = TempDir(std::string("content-") + c.name);
        const auto data = TempDir(std::string("data-") + c.name);
        std::filesystem::copy(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        c.breakTree(content / "scenes" / "Game.json");
        const RunResult run =
            Meltfire("--headless --frames 5 --content " + content.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << ": " << run.output;
        std::filesystem::remove_all(content);
        std::filesystem::remove_all(data);
    }
}

TEST(CommandLine, BalanceAndUpgradeLevelsOutliveTheGameProcess) {
    const auto dir = TempDir("economy");
    const auto store = dir / "prefs.sqlite3";
    ember::Prefs::Open(store);
    ember::Prefs::SetFloat("Player Currency", 187.5f);
    ember::Prefs::SetInt("FireDamage", 2);
    ember::Prefs::Close();
    for (int run = 0; run < 2; ++run) {
        const RunResult result = Meltfire("--headless --frames 30 --data-dir " + dir.string());
        ASSERT_EQ(result.code, 0) << result.output;
    }
    ember::Prefs::Open(store);
    EXPECT_EQ(ember::Prefs::GetFloat("Player Currency"), 187.5f);
    EXPECT_EQ(ember::Prefs::GetInt("FireDamage", -1), 2);
    EXPECT_EQ(ember::Prefs::GetInt("MachineLevel", -1), 0) << "the panel stored the level it loaded";
    ember::Prefs::Close();
    std::filesystem::remove_all(dir);
}
