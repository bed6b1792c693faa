/*
 * Measures a sound by decoding all of it, counting the sample frames and dividing by the sample
 * rate, so an error the decoder reports midway refuses the sound instead of shortening it. On the
 * desktop, Reader's callbacks let libvorbisfile treat the bytes as a file.
 */
#include "ember/platform/VorbisDecoder.h"

#ifdef __EMSCRIPTEN__
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#else
#include <vorbis/vorbisfile.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace ember {

namespace {

[[noreturn]] void Refuse(const std::string& why, long code) {
    throw std::invalid_argument(why + " (error " + std::to_string(code) + ")");
}

#ifndef __EMSCRIPTEN__
// A seekable stream over the bytes, so the decoder can find the stream's end as it does in a file.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;

    static std::size_t Read(void* into, std::size_t size, std::size_t count, void* self) {
        auto& r = *static_cast<Reader*>(self);
        // Whole items only, as fread counts them: 10 bytes left and items of 4 give 2. At the end
        // n is 0.
        const std::size_t n = size == 0 ? 0 : std::min(count, (r.bytes.size() - r.at) / size);
        std::memcpy(into, r.bytes.data() + r.at, n * size);
        r.at += n * size;
        return n;
    }
    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& r = *static_cast<Reader*>(self);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at)
                                                      : static_cast<ogg_int64_t>(r.bytes.size());
        const ogg_int64_t to = base + offset;
        // Standing exactly at the end is allowed; a target outside the bytes fails and leaves the
        // position as it was.
        if (to < 0 || to > static_cast<ogg_int64_t>(r.bytes.size())) return -1;
        r.at = static_cast<std::size_t>(to);
        return 0;
    }
    static long Tell(void* self) { return static_cast<long>(static_cast<Reader*>(self)->at); }
};
#endif

} // namespace

double VorbisDecoder::Seconds(std::string_view bytes) {
    std::uint64_t frames = 0;
    long rate = 0;
#ifdef __EMSCRIPTEN__
    int error = 0;
    const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> vorbis(
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               &error, nullptr),
        stb_vorbis_close);
    if (!vorbis) Refuse("no Vorbis sound starts it", error);
    rate = static_cast<long>(stb_vorbis_get_info(vorbis.get()).sample_rate);
    int channels = 0;
    float** output = nullptr;
    while (const int got = stb_vorbis_get_frame_float(vorbis.get(), &channels, &output)) frames += got;
    // A count of 0 ends the loop at the sound's end and on a failure alike; the error code tells
    // them apart.
    if (const int failed = stb_vorbis_get_error(vorbis.get()); failed != VORBIS__no_error)
        Refuse("its sound does not decode to its end", failed);
#else
    Reader reader{bytes};
    OggVorbis_File file;
    const ov_callbacks callbacks{Reader::Read, Reader::Seek, nullptr, Reader::Tell};
    if (const int opened = ov_open_callbacks(&reader, &file, nullptr, 0, callbacks); opened != 0)
        Refuse("no Vorbis sound starts it", opened);
    // Made only after a successful open, so ov_clear also runs when the loop below throws.
    const std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> open(&file, ov_clear);
    const vorbis_info* info = ov_info(&file, -1);
    rate = info ? info->rate : 0;
    float** output = nullptr;
    int section = 0;
    // Frames are counted per channel, so stereo does not count twice; 0 is the end and a negative
    // result an error.
    while (const long got = ov_read_float(&file, &output, 4096, &section)) {
        if (got < 0) Refuse("its sound does not decode to its end", got);
        frames += static_cast<std::uint64_t>(got);
    }
#endif
    // Keeps the division from a zero rate; 88200 frames at 44100 give 2 seconds.
    if (rate <= 0) throw std::invalid_argument("it has no sample rate");
    return static_cast<double>(frames) / static_cast<double>(rate);
}

} // namespace ember
