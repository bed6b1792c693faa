// AudioPlay: one play of a source as the audio output saw it: which clip, how loud, how fast, and whether a
// listener was there to hear it.
#pragma once

#include <string>

namespace ember {

struct AudioPlay {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool heard = false;

    bool operator==(const AudioPlay&) const = default;
};

} // namespace ember
