// What a person sees in the terminal: the game's own lines, its log lines only when asked for with --verbose, and
// none of the chatter SDL and the sound system would print on their own.
#include "support/Executable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing_support::Meltfire;
using testing_support::RunResult;
using testing_support::Shell;
using testing_support::TempDir;

TEST(TerminalOutput, TheGamesLogLinesShowOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        const auto dir = TempDir("verbose");
        const RunResult run = Meltfire(std::string("--headless --autoplay --levels 1 --seed 3 --data-dir ") +
                                       dir.string() + (verbose ? " --verbose" : ""));
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_NE(run.output.find("level 1: "), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(" melted\n") != std::string::npos, verbose) << run.output;
        EXPECT_EQ(run.output.find("[Log] ") != std::string::npos, verbose) << run.output;
        std::filesystem::remove_all(dir);
    }
}

TEST(TerminalOutput, TheSoundSystemsOwnMessagesStayOutOfTheTerminal) {
    const auto dir = TempDir("alsa");
    // A window drawn offscreen opens the sound device as a shown one does; ALSA, on a machine without a card,
    // would explain at length why it found none.
    const RunResult run = Shell("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ASAN_OPTIONS=detect_leaks=0 " +
                                std::string(MELTFIRE_BINARY) + " --frames 3 --data-dir " + dir.string());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA lib"), std::string::npos) << run.output;
    const size_t silent = run.output.find("No sound device");
    if (silent != std::string::npos) {
        EXPECT_EQ(run.output.find("No sound device", silent + 1), std::string::npos) << "said once\n" << run.output;
    }
    EXPECT_NE(run.output.find("meltfire: 3 frames"), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}
