#include "ember/audio/AudioOutput.h"

#include "ember/audio/AudioClip.h"
#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ember {

namespace {
constexpr int kChannels = 32;
constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;

int MixerVolume(float volume) { return static_cast<int>(std::lround(Mathf::Clamp01(volume) * MIX_MAX_VOLUME)); }

bool Recording() {
    const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    return Application::isHeadless() && driver != nullptr && std::strcmp(driver, "disk") == 0;
}

// A mixer call that takes the device's lock, made through the recording's lock when there is one.
template <class Call> void OnMixer(MixLock* lock, Call&& call) {
    if (lock)
        lock->Call(call);
    else
        call();
}
} // namespace

AudioOutput& AudioOutput::Current() { return World::Current().Service<AudioOutput>(); }

AudioOutput::AudioOutput() {
    // Room for the whole record at once, so no play allocates for it.
    plays_.reserve(kKeptPlays);
    const bool recording = Recording();
    if (Application::isHeadless() && !recording) return;
    // The frames pace a recording; left to itself the disk driver waits out each buffer on the clock.
    if (recording) setenv("SDL_DISKAUDIODELAY", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound device, playing silently: ") + SDL_GetError());
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        Debug::LogWarning(std::string("No sound device, playing silently: ") + Mix_GetError());
        return;
    }
    open_ = true;
    // The mixer's master volume outlives a close; a listener switched off in an earlier world must not mute this one.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    channelSerials_.assign(Mix_AllocateChannels(kChannels), 0);
    if (recording) lock_ = std::make_unique<MixLock>(kFrequency, kChunkSamples);
}

AudioOutput::~AudioOutput() {
    if (open_) {
        // Silenced first, so what the mixer's thread writes once it runs free is silence.
        OnMixer(lock_.get(), [] { Mix_HaltChannel(-1); });
        lock_.reset();
        for (const auto& [id, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* AudioOutput::Chunk(AudioClip& clip) {
    if (auto it = chunks_.find(clip.GetInstanceID()); it != chunks_.end()) return it->second;
    // Read as content is, so what stands at the clip's path now (a FIFO, a link out of the tree) is never waited on.
    std::string bytes;
    std::string problem = clip.Read(bytes);
    Mix_Chunk* chunk = nullptr;
    if (problem.empty())
        OnMixer(lock_.get(), [&chunk, &problem, &bytes] {
            chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
            // SDL keeps its errors per thread.
            if (!chunk) problem = Mix_GetError();
        });
    if (!chunk) Debug::LogWarning("Cannot decode sound " + clip.file() + ": " + problem, &clip);
    chunks_.emplace(clip.GetInstanceID(), chunk);
    return chunk;
}

AudioOutput::Voice AudioOutput::Play(AudioClip& clip, float volume, float pitch, bool heard) {
    if (plays_.size() == kKeptPlays) plays_.erase(plays_.begin(), plays_.begin() + kKeptPlays / 2);
    plays_.push_back({clip.name(), volume, pitch, heard});
    if (!open_ || !heard) return {};
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return {};
    int channel = -1;
    OnMixer(lock_.get(), [&channel, chunk] { channel = Mix_PlayChannel(-1, chunk, 0); });
    // Every channel busy: this play goes unsounded rather than cutting another off.
    if (channel < 0 || channel >= static_cast<int>(channelSerials_.size())) return {};
    Mix_Volume(channel, MixerVolume(volume));
    channelSerials_[channel] = ++lastSerial_;
    return {channel, lastSerial_};
}

// A voice of channel 3 and serial 7 stops holding once channel 3 is given serial 9. An empty
// voice, with channel -1, never holds.
bool AudioOutput::Holds(const Voice& voice) const {
    return open_ && voice.channel >= 0 && voice.channel < static_cast<int>(channelSerials_.size()) &&
           channelSerials_[voice.channel] == voice.serial;
}

void AudioOutput::Halt(const Voice& voice) {
    if (Holds(voice)) OnMixer(lock_.get(), [&voice] { Mix_HaltChannel(voice.channel); });
}

void AudioOutput::SetVolume(const Voice& voice, float volume) {
    if (Holds(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioOutput::SetHearing(bool hearing) {
    // Changes the master volume instead of halting, so muted sounds run on and can be heard again
    // midway.
    if (open_) Mix_MasterVolume(hearing ? MIX_MAX_VOLUME : 0);
}

// A finished sound still holds its channel until the next play there, so the mixer is asked as
// well.
bool AudioOutput::Sounding(const Voice& voice) const { return Holds(voice) && Mix_Playing(voice.channel) != 0; }

} // namespace ember
