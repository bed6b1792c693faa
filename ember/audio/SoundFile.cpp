/*
 * Tells a WAV from an OGG by its first bytes, checks the container's structure, then decodes the
 * audio to get its length in seconds. The structure comes first, so that a truncated file is
 * reported as such and not as a vague decoding failure. The checks here refuse through Refuse, as
 * std::invalid_argument; nothing is kept between calls.
 */
#include "ember/audio/SoundFile.h"

#include "ember/platform/VorbisDecoder.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ember {

namespace {

// The cast to unsigned char keeps bytes from 0x80 up from spreading their sign over the value. The
// bytes 10 01 00 00 (hex) give 0x110, 272. The caller makes sure that `count` bytes, at most 4,
// are there.
std::uint32_t Little(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

[[noreturn]] void Refuse(const std::string& why) { throw std::invalid_argument(why); }

// The chunks of a RIFF file, each inside the file, a format before the samples; SDL's loader then decodes them as
// the mixer does, so a format it cannot read is caught too.
float WavLength(std::string_view bytes) {
    bool format = false, samples = false;
    // Starts after "RIFF", the file size and "WAVE". A chunk of 5 bytes moves `at` on by 8 + 5 + 1
    // = 14; with its pad byte missing at the end, `at` lands one past the size, which the `<`
    // allows for.
    for (std::size_t at = 12; at < bytes.size();) {
        if (bytes.size() - at < 8) Refuse("the WAV file ends inside a chunk header");
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        // Compares with what is left instead of adding to `at`, so a huge declared size cannot
        // wrap around; the header check above keeps the subtraction from going below zero.
        if (size > bytes.size() - at - 8)
            Refuse(fmt::format("the WAV file is cut short: its \"{}\" chunk holds {} of the {} bytes it declares", id,
                               bytes.size() - at - 8, size));
        if (id == "fmt ") format = true;
        if (id == "data") {
            if (!format) Refuse("the WAV file's samples come before their format");
            samples = true;
        }
        // Chunks are padded to an even size; the last one's pad byte may be missing.
        at += 8 + std::size_t{size} + (size & 1);
    }
    if (!samples) Refuse("the WAV file holds no samples");
    SDL_AudioSpec spec{};
    Uint8* decoded = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the stream, on failure too. The decoded buffer is SDL's and goes back
    // through SDL_FreeWAV; just its length and the spec are needed after that.
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &decoded, &length))
        Refuse(std::string("the WAV file does not decode: ") + SDL_GetError());
    SDL_FreeWAV(decoded);
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (spec.freq <= 0 || frameBytes <= 0) Refuse("the WAV file has no sample rate");
    // `length` counts decoded bytes: 16-bit stereo has 4 bytes a frame, so 176400 bytes at 44100
    // Hz last 1 second.
    return static_cast<float>(length / frameBytes / spec.freq);
}

// Whole pages, the last one closing the stream: a file cut anywhere lacks that close.
void CheckOggPages(std::string_view bytes) {
    constexpr std::size_t kHeader = 27;
    constexpr unsigned char kEndOfStream = 4;
    unsigned char last = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < kHeader || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0)
            Refuse(fmt::format("the OGG file is damaged at byte {}: no Ogg page starts there", at));
        // The header ends with the number of segments, and one length byte for each follows. Three
        // segments of 255, 255 and 10 make a body of 520 bytes and a page of 27 + 3 + 520 = 550.
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at - kHeader < segments) Refuse("the OGG file is cut short inside a page header");
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += static_cast<unsigned char>(bytes[at + kHeader + s]);
        if (bytes.size() - at - kHeader - segments < body) Refuse("the OGG file is cut short inside a page");
        last = static_cast<unsigned char>(bytes[at + 5]);
        at += kHeader + segments + body;
    }
    // `last` holds the flags of the final page, as each page overwrites it.
    if (!(last & kEndOfStream)) Refuse("the OGG file is cut short: its stream never ends");
}

float OggLength(std::string_view bytes) {
    CheckOggPages(bytes);
    try {
        return static_cast<float>(VorbisDecoder::Seconds(bytes));
    } catch (const std::invalid_argument& e) {
        Refuse(std::string("the OGG file does not decode: ") + e.what());
    }
}

} // namespace

float SoundFile::Length(std::string_view bytes) {
    // The size is tested first because substr throws std::out_of_range when it starts past the
    // end.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return WavLength(bytes);
    if (bytes.substr(0, 4) == "OggS") return OggLength(bytes);
    Refuse(bytes.empty() ? "the sound file is empty" : "the sound file is neither a WAV nor an OGG file");
}

} // namespace ember
