// MixLock: the mixer kept in step with the game's frames, for a headless run that records its sound (SDL's disk
// driver). The mixer's thread mixes a buffer only once the frames up to its start have been stepped, and a frame
// ends only when those buffers are mixed, so each play lands in the first buffer at or after the end of the frame
// before it: the same samples on every run, however fast or loaded the machine.
// Between buffers the mixer's thread waits holding the device's lock, so the mixer calls that take that lock (a
// play, a halt, a decode) are handed to it and made there; the others touch nothing it is using then.
#pragma once

#include "ember/core/FrameSystem.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

namespace ember {

class MixLock : public FrameSystem {
public:
    // The mixer plays `samples` per buffer at `frequency`; the recording starts at the current world's clock and
    // follows its frames.
    MixLock(int frequency, int samples);
    ~MixLock() override;
    MixLock(const MixLock&) = delete;
    MixLock& operator=(const MixLock&) = delete;

    // Makes a mixer call that takes the device's lock and returns once it is made; a play starts with the next
    // buffer.
    void Call(const std::function<void()>& call);
    // At the end of a frame: mixes every buffer that starts before the frame's end.
    void Run(FramePhase phase) override;
    // Lets the mixer's thread run free, so the device can close; calls are then made on the caller's thread.
    void Release();

private:
    static void BeforeMix(void* self, uint8_t* stream, int length);
    static void AfterMix(void* self, uint8_t* stream, int length);
    // Gives up the lock when the mixer has not answered in time; true when it did. Holds `mutex_` through `lock`.
    bool Answered(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done);

    const int frequency_;
    const int samples_;
    const double opened_;
    std::mutex mutex_;
    std::condition_variable changed_;
    uint64_t granted_ = 0; // buffers the mixer may mix
    uint64_t mixed_ = 0;
    bool released_ = false;
    bool mixing_ = false;                         // a buffer the lock let through, so one it counts
    const std::function<void()>* call_ = nullptr; // waiting for the mixer's thread
};

} // namespace ember
