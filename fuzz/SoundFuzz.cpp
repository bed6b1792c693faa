// libFuzzer entry: any bytes as a sound file, judged as loading judges one (a WAV or an OGG by its first bytes,
// decoded to its end without a device). It must give a length or a reason, never crash, hang or leak.
#include "ember/audio/SoundFile.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        ember::SoundFile::Length(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
