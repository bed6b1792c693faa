// The real window under a virtual X display, played with the X server's own mouse: a click on the start button,
// then a drag on the stick drives the machine at the barrel ahead and holds it there until the fire has melted
// it, which the game's log reports. Stands aside, saying why, where Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool Installed(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0;
}

TEST(GameWindow, MouseStartsTheLevelAndDrivesIntoABarrelUntilItMelts) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is missing (scripts/setup installs both)";
    const fs::path dir = fs::temp_directory_path() / ("meltfire-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string display = ":" + std::to_string(90 + ::getpid() % 500);
    const std::string log = (dir / "log").string();
    // The game's own end stops it after the frames; xdotool waits for its window, then plays the finger:
    // the start button once the level stands, then the stick dragged forward for two seconds and let go before the
    // barrel.
    const std::string script =
        "Xvfb " + display + " -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!; " +
        "export DISPLAY=" + display + "; " + "for i in $(seq 50); do xdotool getmouselocation " +
        ">/dev/null 2>&1 && break; sleep 0.1; done; " + MELTFIRE_BINARY +
        " --level 1 --frames 420 --fps 60 --verbose --data-dir " + (dir / "data").string() + " >" + log +
        " 2>&1 & game=$!; " + "w=$(xdotool search --sync --onlyvisible --pid $game | head -1); " +
        "xdotool sleep 2 mousemove --window $w 270 614 click 1 sleep 0.5 " +
        "mousemove --window $w 270 750 mousedown 1 sleep 0.05 mousemove --window $w 270 700 " +
        "sleep 0.05 mousemove --window $w 270 670 sleep 2.0 mouseup 1; " + "wait $game; kill $xvfb";
    ASSERT_EQ(std::system(("bash -c '" + script + "'").c_str()), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Barrel 3 melted"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("420 frames"), std::string::npos) << text.str();
    fs::remove_all(dir);
}

} // namespace
