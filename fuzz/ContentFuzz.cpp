// libFuzzer entry: any bytes as a scene file over the game's content tree. The loader must reject or load,
// never crash, hang or leak.
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/World.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (ember::Debug::SetEchoToStderr(false), true);
    ember::World world;
    ember::ContentLoader loader(MELTFIRE_CONTENT_DIR);
    loader.LoadSceneText("scenes/Fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
