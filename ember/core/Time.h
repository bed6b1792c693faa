// Time: the clocks of the frame. The world advances them once per frame (and switches deltaTime to the fixed
// step inside fixed updates). Headless runs feed a fixed frame time, so every clock is deterministic.
#pragma once

#include <cstdint>

namespace ember {

class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeSinceStartupAsDouble() { return realtime_; }
    static float fixedDeltaTime() { return static_cast<float>(fixedDeltaTime_); }
    // The sane range of the fixed step: finer steps cost more than any frame can pay for.
    static constexpr float kMinFixedDeltaTime = 0.001f;
    static constexpr float kMaxFixedDeltaTime = 1.0f;
    // Throws std::invalid_argument outside kMinFixedDeltaTime..kMaxFixedDeltaTime.
    static void SetFixedDeltaTime(float seconds);
    // A frame runs at most this many fixed steps and drops the time left over, so no step can stall the loop.
    static constexpr int kMaxFixedStepsPerFrame = 100;
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float timeScale() { return static_cast<float>(timeScale_); }
    static void SetTimeScale(float scale);
    static float maximumDeltaTime() { return static_cast<float>(maximumDeltaTime_); }
    static uint64_t frameCount() { return frameCount_; }
    static bool inFixedTimeStep() { return inFixedStep_; }
    // Every clock and setting as the process started; a world that restarts the clocks does this.
    static void Reset();

private:
    friend class World;

    static inline double deltaTime_ = 0;
    static inline double unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double fixedDeltaTime_ = 0.02;
    static inline double fixedTime_ = 0;
    static inline double timeScale_ = 1;
    static inline double maximumDeltaTime_ = 1.0 / 3.0;
    static inline uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

} // namespace ember
