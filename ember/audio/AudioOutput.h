// AudioOutput: the world's sound device. In a windowed run it opens SDL2_mixer when first used and sounds the
// plays that a listener hears on mixer channels; headless, or when the device will not open (one warning), it
// stays silent. A headless run on SDL's disk driver (SDL_AUDIODRIVER=disk) records what would have sounded into
// SDL_DISKAUDIOFILE, in step with its frames rather than the clock (MixLock), so the recording is the same on every
// run. The latest plays are recorded, heard or not, so runs without a device can check what sounded. Mixer
// channels play at the clip's own rate: pitch is recorded, not applied.
#pragma once

#include "ember/audio/AudioPlay.h"
#include "ember/audio/MixLock.h"
#include "ember/core/WorldService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace ember {

class AudioClip;

class AudioOutput : public WorldService {
public:
    // A mixer channel and the play that holds it; a later play on that channel takes it over.
    struct Voice {
        int channel = -1;
        uint64_t serial = 0;
    };

    AudioOutput();
    ~AudioOutput() override;

    static AudioOutput& Current();

    bool deviceOpen() const { return open_; }
    // The latest plays, oldest first: at least the last kKeptPlays / 2, so a long session's record stays bounded.
    static constexpr size_t kKeptPlays = 1024;
    const std::vector<AudioPlay>& plays() const { return plays_; }

    // Records the play and sounds it when heard on an open device; the voice is empty when nothing sounds.
    Voice Play(AudioClip& clip, float volume, float pitch, bool heard);
    void Halt(const Voice& voice);
    // A sounding voice takes a new volume at once (a loop that swells and fades).
    void SetVolume(const Voice& voice, float volume);
    // Mutes or unmutes what is sounding, as listeners come and go.
    void SetHearing(bool hearing);
    bool Sounding(const Voice& voice) const;

private:
    Mix_Chunk* Chunk(AudioClip& clip);
    bool Holds(const Voice& voice) const;

    bool subsystem_ = false;
    bool open_ = false;
    uint64_t lastSerial_ = 0;
    std::vector<uint64_t> channelSerials_;
    // By clip instance id; a clip that would not decode keeps null, so it warns once.
    std::unordered_map<int, Mix_Chunk*> chunks_;
    std::vector<AudioPlay> plays_;
    std::unique_ptr<MixLock> lock_;
};

} // namespace ember
