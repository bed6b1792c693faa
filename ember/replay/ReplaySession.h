// ReplaySession: a run being recorded or played back. The run calls BeginFrame before each step and EndFrame after
// it. Recording keeps each frame's time, the screen size and the input report where they change, and writes the
// file at Finish; playing back feeds the recorded reports through input, steps the recorded frame times at the
// recorded screen size, and tells at Finish whether the run ended in the recorded state.
#pragma once

#include "ember/input/InputSnapshot.h"
#include "ember/replay/Replay.h"

#include <filesystem>

namespace ember {

class ReplaySession {
public:
    // Recording from the store as it is now.
    ReplaySession(std::filesystem::path file, uint32_t seed, int level, uint64_t content);
    // Playing back: the recorded store replaces the one in use, in memory only, so the player's saves stay as
    // they are.
    explicit ReplaySession(Replay replay);

    bool playing() const { return playing_; }
    const Replay& replay() const { return replay_; }

    // The seconds to step this frame: `live` when recording, the recorded time when playing.
    double BeginFrame(double live);
    void EndFrame();
    // Recording: writes the file (throws ReplayError). Playing: whether the run ended as the recording did.
    bool Finish(uint64_t state);

private:
    Replay replay_;
    std::filesystem::path file_;
    bool playing_;
    uint32_t frame_ = 0;
    size_t nextTime_ = 0;
    size_t nextScreen_ = 0;
    double seconds_ = 0;
    InputSnapshot last_;
};

} // namespace ember
