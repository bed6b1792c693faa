// SoundFile: what content may name as a sound, judged the way the sound device would take it but without one, so
// that `validate` and headless runs catch a sound that will not play. A WAV's chunks must all be there, its samples
// in a format the device's loader decodes; an OGG must be whole Ogg pages ending the stream, of Vorbis audio that
// decodes to its end (VorbisDecoder). Which of the two a file is comes from its first bytes, as the device tells it.
#pragma once

#include <string_view>

namespace ember {

class SoundFile {
public:
    // The sound's length in seconds; throws std::invalid_argument saying why it is no sound that plays.
    static float Length(std::string_view bytes);
};

} // namespace ember
