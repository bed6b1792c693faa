// libFuzzer entry: any bytes as a glTF model of a scratch content tree (binary when they start as a .glb does, JSON
// otherwise), loaded as a mesh asset beside a buffer file it may name. The model must build or be refused, never
// crash, hang, leak or read outside the tree.
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentRoot.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Tree {
    Tree() {
        std::string pattern = (fs::temp_directory_path() / "meltfire-gltf-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        fs::create_directories(root / "assets");
        fs::create_directories(root / "meshes");
        fs::copy_file(fs::path(MELTFIRE_MODELS_DIR) / "triangle.bin", root / "meshes/triangle.bin");
        std::ofstream(root / "assets/model.json") << R"({"type": "GltfMesh", "file": "meshes/model.gltf"})";
        std::ofstream(root / "assets/binary.json") << R"({"type": "GltfMesh", "file": "meshes/model.glb"})";
        ember::ContentRoot::Set(root);
    }
    ~Tree() { fs::remove_all(root); }

    fs::path root;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (ember::Debug::SetEchoToStderr(false), true);
    static const Tree tree;
    const bool binary = size >= 4 && std::memcmp(data, "glTF", 4) == 0;
    std::ofstream(tree.root / (binary ? "meshes/model.glb" : "meshes/model.gltf"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A world of its own each time: assets load once per world.
    ember::World world;
    ember::ContentLoader loader(tree.root);
    loader.LoadAsset(binary ? "assets/binary" : "assets/model");
    return 0;
}
