// AudioClip: a sound asset. Its content file names a WAV or OGG file of the content tree
// ({"type": "AudioClip", "file": "audio/click.wav"}), read under the rules of content files. Loading decodes it once
// without a device (SoundFile), so a sound that would not play is a content error and its length is known headless;
// the audio output decodes it again for the device on the first play that can be heard.
#pragma once

#include "ember/core/Asset.h"

#include <optional>
#include <string>

namespace ember {

class AudioClip : public Asset {
    EMBER_TYPE(AudioClip, Asset)
public:
    // Relative to the content tree.
    const std::string& file() const { return file_; }
    // Seconds at normal pitch; 0 for a file that does not decode.
    float length() const;

private:
    friend class AudioOutput;
    // The file's bytes; returns what ContentFile::Read returns.
    std::string Read(std::string& bytes) const;

    std::string file_;
    mutable std::optional<float> length_;
};

} // namespace ember
