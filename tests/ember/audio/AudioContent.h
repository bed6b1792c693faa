// A content tree in a temporary folder with generated sound files: clips are silent 16-bit mono PCM WAVs of a
// chosen length, each with its asset file.
#pragma once

#include "support/ContentFolder.h"

#include "ember/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace audio_test {

class AudioContent : public testing_support::ContentFolder {
public:
    explicit AudioContent(const std::string& name) : ContentFolder("audio-" + name) {}

    void WriteWav(const std::string& file, float seconds, uint32_t sampleRate = 8000) const {
        const uint32_t dataBytes = static_cast<uint32_t>(seconds * static_cast<float>(sampleRate)) * 2;
        std::filesystem::create_directories((root() / file).parent_path());
        std::ofstream out(root() / file, std::ios::binary);
        const auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        const auto u16 = [&](uint16_t v) {
            for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        out << "RIFF";
        u32(36 + dataBytes);
        out << "WAVEfmt ";
        u32(16);
        u16(1); // PCM
        u16(1); // mono
        u32(sampleRate);
        u32(sampleRate * 2); // bytes per second
        u16(2);              // bytes per frame
        u16(16);             // bits per sample
        out << "data";
        u32(dataBytes);
        for (uint32_t i = 0; i < dataBytes; ++i) out.put('\0');
    }

    // audio/<name>.wav and its asset assets/audio/<name>.
    void AddClip(const std::string& name, float seconds) const {
        WriteWav("audio/" + name + ".wav", seconds);
        Write("assets/audio/" + name + ".json", R"({"type": "AudioClip", "file": "audio/)" + name + R"(.wav"})");
    }
};

} // namespace audio_test
