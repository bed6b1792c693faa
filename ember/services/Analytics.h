// Analytics: the game's usage record, kept locally: one JSON line per event in "analytics.jsonl" in the
// persistent data directory. Initialize, called once at start-up with no arguments, records the session start.
// A record that cannot be written is dropped; the first such failure of the run is logged as an error.
#pragma once

#include "ember/core/WorldService.h"

#include <string>
#include <string_view>

namespace ember {

class Analytics : public WorldService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void Initialize();
    // Returns whether the line was written. Throws std::invalid_argument for a name other than letters, digits
    // and '_'.
    static bool RecordEvent(std::string_view name);
    static std::string filePath();

private:
    bool Write(std::string_view name);
    bool failureReported_ = false;
};

} // namespace ember
