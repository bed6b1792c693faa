// AutoplayRun: the built-in player at the controls. It takes over the input before every frame and, with a number
// of levels to play, reports each level as it ends (a progress bar on a terminal, plain lines otherwise), ends the
// run after the last one and closes with a summary.
#pragma once

#include "app/Options.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/LevelWatch.h"

#include <chrono>
#include <vector>

class AutoplayRun {
public:
    explicit AutoplayRun(const Options& options);
    ~AutoplayRun();

    void BetweenFrames();

private:
    void Report(const LevelResult& result);
    void Summary() const;

    int levels_;
    bool terminal_;
    AutoPlayer player_;
    LevelWatch watch_;
    std::vector<LevelResult> results_;
    std::chrono::steady_clock::time_point began_;
};
