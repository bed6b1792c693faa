// scripts/play as a new player meets it: a build that fails shows the compiler's errors, and without a display the
// built-in player's showcase leaves the player's own saves as they were.
#include "support/Executable.h"

#include "ember/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using testing_support::RunResult;
using testing_support::Shell;
using testing_support::TempDir;

namespace {

// An absolute path into the source tree, so the tests do not depend on the folder they are run
// from.
const std::string kPlay = std::string(MELTFIRE_SOURCE_DIR) + "/scripts/play";

// The default of 0 tells a store without a level from one that holds a level. The store is closed
// again before returning, so the next caller can open another, or leave the file to the script's
// own process.
int StoredLevel(const std::filesystem::path& store) {
    ember::Prefs::Open(store);
    const int level = ember::Prefs::GetInt("Level", 0);
    ember::Prefs::Close();
    return level;
}

} // namespace

TEST(PlayScript, ABuildThatFailsShowsTheCompilersError) {
    const auto dir = TempDir("play-broken");
    std::filesystem::create_directories(dir / "src");
    std::ofstream(dir / "src" / "CMakeLists.txt")
        << "cmake_minimum_required(VERSION 3.20)\nproject(broken CXX)\nadd_executable(meltfire main.cpp)\n";
    std::ofstream(dir / "src" / "main.cpp") << "int main() { return undeclared_in_this_scope; }\n";
    // Configuring has to succeed, so that the failure seen below comes from compiling and not from
    // a broken project.
    ASSERT_EQ(Shell("cmake -S " + (dir / "src").string() + " -B " + (dir / "build").string() + " -G Ninja").code, 0);
    const RunResult run = Shell("MELTFIRE_BUILD_DIR=" + (dir / "build").string() + " " + kPlay);
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_NE(run.output.find("main.cpp:1:21: error:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("play: the build failed"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

TEST(PlayScript, AJobCountThatIsNoWholeNumberAboveZeroIsRefused) {
    for (const char* jobs : {"0", "many", "-3", "2.5"}) {
        // The build folder does not exist, yet the expected code is 2 and not the 1 of a failed
        // build: the job count is judged before anything is built.
        const RunResult run = Shell(std::string("MELTFIRE_JOBS=") + jobs + " MELTFIRE_BUILD_DIR=/nonexistent " + kPlay);
        EXPECT_EQ(run.code, 2) << jobs << ": " << run.output;
        EXPECT_NE(
            run.output.find(std::string("MELTFIRE_JOBS must be a whole number of jobs above 0, got '") + jobs + "'"),
            std::string::npos)
            << run.output;
    }
}

TEST(PlayScript, TheShowcaseWithoutADisplayPlaysOnSavesOfItsOwn) {
    const auto home = TempDir("play-showcase");
    const auto saves = home / "data" / "meltfire";
    // Two folders up from the executable is the build folder, so a binary at build/bin/meltfire
    // gives build, and the script can use the build that is already there.
    const auto build = std::filesystem::path(MELTFIRE_BINARY).parent_path().parent_path();
    // Both display variables are removed to force the run without a window. MELTFIRE_DATA_DIR is
    // removed too, so that the saves folder follows from XDG_DATA_HOME and is the very one filled
    // below. Leak detection is off, so a leak report cannot change the exit code.
    const std::string environment = "env -u DISPLAY -u WAYLAND_DISPLAY -u MELTFIRE_DATA_DIR HOME=" + home.string() +
                                    " XDG_DATA_HOME=" + (home / "data").string() +
                                    " ASAN_OPTIONS=detect_leaks=0 MELTFIRE_BUILD_DIR=" + build.string() + " ";
    // The player's own progress: level 5.
    ember::Prefs::Open(saves / "prefs.sqlite3");
    ember::Prefs::SetInt("Level", 5);
    // Closed before the script runs, so level 5 is in the file and this process no longer holds it
    // open.
    ember::Prefs::Close();

    const RunResult showcase = Shell(environment + kPlay + " --autoplay --levels 1");
    EXPECT_EQ(showcase.code, 0) << showcase.output;
    EXPECT_NE(showcase.output.find("level 1: "), std::string::npos) << "from the start\n" << showcase.output;
    EXPECT_NE(showcase.output.find("progress not saved"), std::string::npos) << showcase.output;
    // Still 5 after a showcase that played level 1, so neither its start nor its progress reached
    // the player's store.
    EXPECT_EQ(StoredLevel(saves / "prefs.sqlite3"), 5) << showcase.output;

    const RunResult kept = Shell(environment + kPlay + " --autoplay --levels 1 --data-dir " + (home / "kept").string());
    EXPECT_EQ(kept.code, 0) << kept.output;
    EXPECT_NE(kept.output.find("saved level"), std::string::npos) << "asked for a folder, it saves there\n"
                                                                  << kept.output;
    std::filesystem::remove_all(home);
}
