// AudioClip: a sound asset. Its content file names a WAV or OGG file of the content tree
// ({"type": "AudioClip", "file": "audio/click.wav"}). Samples are decoded by the audio output on the first play
// that can be heard, so headless runs never decode; the length comes from a WAV header without decoding, and from
// the decoded samples once there are any. Content must name a sound file that exists.
#pragma once

#include "ember/core/Asset.h"

#include <filesystem>
#include <optional>
#include <string>

namespace ember {

class AudioClip : public Asset {
    EMBER_TYPE(AudioClip, Asset)
public:
    // Relative to the content tree.
    const std::string& file() const { return file_; }
    std::filesystem::path FullPath() const;
    // Seconds at normal pitch; 0 while unknown (an OGG that has not been decoded).
    float length() const;

private:
    friend class AudioOutput;
    void SetDecodedLength(float seconds) { length_ = seconds; }

    std::string file_;
    mutable std::optional<float> length_;
};

} // namespace ember
