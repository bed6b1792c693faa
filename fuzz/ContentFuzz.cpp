// libFuzzer entry: any bytes as one file of the game's content tree (the first byte picks which: project settings,
// a scene, a prefab, a data asset or a level), the rest as its text, and the whole tree validated around it. The
// loader must reject or load, never crash, hang or leak.
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A scratch copy of the game's tree, so a fuzzed file never lands in the real one.
struct Tree {
    Tree() {
        std::string pattern = (fs::temp_directory_path() / "meltfire-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root = fs::path(pattern) / "content";
        fs::copy(MELTFIRE_CONTENT_DIR, root, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                std::ifstream in(entry.path(), std::ios::binary);
                files.push_back({entry.path(), std::string(std::istreambuf_iterator<char>(in), {})});
            }
        std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.path < b.path; });
        if (files.empty()) std::abort();
    }
    ~Tree() { fs::remove_all(root.parent_path()); }

    struct File {
        fs::path path;
        std::string original;
    };
    fs::path root;
    std::vector<File> files;
};

void Write(const fs::path& path, const char* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const bool quiet = (ember::Debug::SetEchoToStderr(false), true);
    static const Tree tree;
    if (size == 0) return 0;
    const Tree::File& file = tree.files[data[0] % tree.files.size()];
    Write(file.path, reinterpret_cast<const char*>(data + 1), size - 1);
    ember::ContentLoader::Validate(tree.root);
    Write(file.path, file.original.data(), file.original.size());
    return 0;
}
