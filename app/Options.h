// Options: what the command line asked for, parsed and checked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    uint32_t seed = 1;
    int fps = 60;
    bool fpsGiven = false; // on the command line, so it wins over the game's own target frame rate
    std::string dataDir;
    std::string contentDir;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false; // --windowed was on the command line
    bool stats = false;     // print what each drawing pass costs
    float renderScale = 0;  // 0: the platform's default
    int level = 0; // 0: the saved level
    bool watch = false;
    std::string record; // a replay file to write
    std::string replay; // a replay file to play
    bool autoplay = false;
    float autoplaySkill = 1.0f;
    int levels = 0; // with autoplay: stop after this many levels (0: play on)
    bool verbose = false;
    bool validate = false;
    std::string validateDir;
    bool types = false;
    std::string typeName;
    bool edit = false;
};

// Parses argv; on --help or --version prints and returns an exit code of 0, on a bad value prints one line
// naming it and returns 2. Otherwise returns nothing and fills `options`.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);
