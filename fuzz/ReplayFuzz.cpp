// libFuzzer entry: any bytes as a replay file. The reader must refuse or accept, never crash, hang or leak; what
// it accepts it must write back as it read it.
#include "ember/replay/Replay.h"
#include "ember/replay/ReplayError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const ember::Replay replay = ember::Replay::Parse(text, "fuzz.replay");
        const std::string again = replay.Text();
        if (ember::Replay::Parse(again, "again").Text() != again) std::abort();
    } catch (const ember::ReplayError&) {
    }
    return 0;
}
