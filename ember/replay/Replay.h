// Replay: a recorded run, enough to play it again to the same end: the seed, the level asked for, a digest of
// the content tree, the preference store as the run found it, each frame's time and screen size where they
// changed, every change of the input report, and the frame count and state hash the run ended with. Stored as
// text, one record a line, ending in a checksum line, so damage and truncation are caught before anything plays.
// The format is described in content/README.md.
#pragma once

#include "ember/input/InputFrame.h"
#include "ember/prefs/PrefsEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ember {

class Replay {
public:
    struct FrameTime {
        uint32_t frame = 0;
        double seconds = 0;
    };
    struct ScreenSize {
        uint32_t frame = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int kVersion = 1;
    // Bigger than any honest recording of hours of play; a larger file is refused unread.
    static constexpr uintmax_t kMaxFileBytes = 256u << 20;

    uint32_t seed = 0;
    int level = 0;
    uint64_t content = 0;
    std::vector<PrefsEntry> store;
    std::vector<FrameTime> times;    // the first at frame 0
    std::vector<ScreenSize> screens; // the first at frame 0
    std::vector<InputFrame> inputs;
    uint32_t frames = 0;
    uint64_t state = 0;

    std::string Text() const;
    // Throws ReplayError naming `name`, for a text that is not a whole, undamaged replay.
    static Replay Parse(std::string_view text, const std::string& name);
    // Throws ReplayError; a replay of other content than `content` is refused too.
    static Replay Read(const std::filesystem::path& file, uint64_t content);
    // Whole or not at all, and never over a folder, link, FIFO or device (WholeFile). Throws ReplayError.
    void Write(const std::filesystem::path& file) const;
};

} // namespace ember
