// VorbisDecoder: an Ogg Vorbis sound in memory decoded to its end without a sound device, by the decoder the
// platform's mixer plays it with: libvorbisfile on the desktop, the stb_vorbis inside SDL2_mixer in the browser.
// A frame at a time, so a long sound takes no more memory than a short one.
#pragma once

#include <string_view>

namespace ember {

class VorbisDecoder {
public:
    // The sound's length in seconds; throws std::invalid_argument saying why it does not decode.
    static double Seconds(std::string_view bytes);
};

} // namespace ember
