#include "ember/audio/MixLock.h"

#include "ember/core/Debug.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"

#include <SDL_mixer.h>

#include <chrono>
#include <cmath>

namespace ember {

namespace {
// A mixer that has not answered by then is stuck (its device gone); the run goes on without the lock.
constexpr auto kMixerTimeout = std::chrono::seconds(10);
} // namespace

MixLock::MixLock(int frequency, int samples)
    : frequency_(frequency), samples_(samples), opened_(Time::realtimeSinceStartupAsDouble()) {
    // After-mix first: once the hook before each mix is in, the mixer's thread may wait there holding the lock
    // these calls take. The music hook runs first in every mix, before the channels; nothing plays music here.
    Mix_SetPostMix(AfterMix, this);
    Mix_HookMusic(BeforeMix, this);
    World::Current().AddSystem(FrameSystemId::SoundMix, *this);
}

MixLock::~MixLock() {
    World::Current().RemoveSystem(*this);
    Release();
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
}

bool MixLock::Answered(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done) {
    if (changed_.wait_for(lock, kMixerTimeout, done)) return true;
    released_ = true;
    changed_.notify_all();
    Debug::LogWarning("The sound mixer stopped answering; its recording no longer keeps step with the frames");
    return false;
}

void MixLock::Call(const std::function<void()>& call) {
    std::unique_lock lock(mutex_);
    if (!released_) {
        call_ = &call;
        changed_.notify_all();
        const bool answered = Answered(lock, [this] { return call_ == nullptr; });
        call_ = nullptr;
        if (answered) return;
    }
    lock.unlock();
    call();
}

void MixLock::Run(FramePhase) {
    const double seconds = Time::realtimeSinceStartupAsDouble() - opened_;
    const auto buffers = static_cast<uint64_t>(std::ceil(seconds * frequency_ / samples_));
    std::unique_lock lock(mutex_);
    if (released_ || buffers <= granted_) return;
    granted_ = buffers;
    changed_.notify_all();
    Answered(lock, [this] { return mixed_ >= granted_; });
}

void MixLock::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

void MixLock::BeforeMix(void* self, uint8_t*, int) {
    auto& mix = *static_cast<MixLock*>(self);
    std::unique_lock lock(mix.mutex_);
    for (;;) {
        mix.changed_.wait(lock, [&mix] { return mix.released_ || mix.mixed_ < mix.granted_ || mix.call_; });
        if (!mix.call_) break;
        // The device's lock that the call takes is this thread's already.
        (*mix.call_)();
        mix.call_ = nullptr;
        mix.changed_.notify_all();
    }
    mix.mixing_ = true;
}

void MixLock::AfterMix(void* self, uint8_t*, int) {
    auto& mix = *static_cast<MixLock*>(self);
    std::lock_guard lock(mix.mutex_);
    if (!mix.mixing_) return;
    mix.mixing_ = false;
    ++mix.mixed_;
    mix.changed_.notify_all();
}

} // namespace ember
