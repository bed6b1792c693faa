// PassTimer: times each pass of drawn frames where its work runs: with GL timer queries on a GPU that has them,
// else (OpenGL ES, or a rasteriser that runs on the CPU) by the CPU time until the pass has finished. Off, it costs
// nothing; on, CPU timing waits for each pass, so it is for measuring, not for play.
#pragma once

#include "ember/render/RenderStats.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace ember {

class PassTimer {
public:
    PassTimer() = default;
    ~PassTimer();
    PassTimer(const PassTimer&) = delete;
    PassTimer& operator=(const PassTimer&) = delete;

    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Around each pass of a frame, one pass at a time.
    void Begin(RenderStats::Pass pass);
    void End();
    // After the frame's last pass: its times join the sums.
    void EndFrame(long long shadowTexels, int sceneWidth, int sceneHeight);
    // The averages since the last Take, and a fresh start.
    RenderStats Take();

private:
    bool enabled_ = false;
    bool gpu_ = false;
    bool queriesMade_ = false;
    std::array<unsigned, RenderStats::kPassCount> queries_{};
    std::array<bool, RenderStats::kPassCount> ran_{};
    std::array<double, RenderStats::kPassCount> sums_{};
    std::array<double, RenderStats::kPassCount> frameMs_{};
    double shadowTexels_ = 0;
    int current_ = -1;
    std::chrono::steady_clock::time_point started_;
    RenderStats stats_;
};

} // namespace ember
