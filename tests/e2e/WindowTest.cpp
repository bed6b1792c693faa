// The real window under a virtual X display, played with the X server's own mouse: a click on the start button,
// then a drag on the stick drives the machine slowly at the barrel ahead and holds it there until the fire has melted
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
    const std::string data = (dir / "data").string();
    // Each step waits for the game, never for a guess at how fast it runs, and every wait has a bound: the window,
    // then the scene (its analytics record the session), then a click on the start button; then the stick is held
    // gently forward until the barrel ahead has melted (a slow drive stays on it while its fire works, a full one would
    // drive past). A press that came in the frame of the start is not the stick's, so a hold that melts nothing is let
    // go and made again. Then the game is asked to quit, as closing its window would.
    std::ofstream(dir / "play.sh")
        << "Xvfb " << display << " -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!\n"
        << "export DISPLAY=" << display << "\n"
        << "for i in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done\n"
        << "timeout 300 " << MELTFIRE_BINARY << " --level 1 --fps 60 --verbose --data-dir " << data << " >" << log
        << " 2>&1 & game=$!\n"
        << "w=$(timeout 120 xdotool search --sync --onlyvisible --name Meltfire | head -1)\n"
        << "for i in $(seq 1200); do [ -s " << data << "/analytics.jsonl ] && break; sleep 0.1; done\n"
        << "xdotool mousemove --window $w 270 614 click 1 sleep 0.5\n"
        << "for hold in 1 2 3 4 5 6; do\n"
        << "  xdotool mousemove --window $w 270 750 mousedown 1 sleep 0.05 mousemove --window $w 270 730 "
        << "sleep 0.05 mousemove --window $w 270 710\n"
        << "  for i in $(seq 100); do grep -q 'Barrel 3 melted' " << log << " && break; sleep 0.1; done\n"
        << "  xdotool mouseup 1\n"
        << "  grep -q 'Barrel 3 melted' " << log << " && break\n"
        << "done\n"
        << "kill -TERM $game; wait $game; status=$?\n"
        << "kill $xvfb\n"
        << "exit $status\n";
    EXPECT_EQ(std::system(("bash " + (dir / "play.sh").string()).c_str()), 0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Barrel 3 melted"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(" frames ("), std::string::npos) << "the game ends its frame and reports\n" << text.str();
    fs::remove_all(dir);
}

} // namespace
