/*
 * Folds the relative path and the bytes of the regular files found under a root, .md files aside,
 * into one hash, in sorted path order.
 */
#include "ember/content/ContentDigest.h"

#include "ember/core/StateHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ember {

uint64_t ContentDigest::Of(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Paths are kept relative and with forward slashes, so neither the tree's location nor the
        // platform's separator enters the hash.
        if (it->is_regular_file(error) && it->path().extension() != ".md")
            files.push_back(it->path().lexically_relative(root).generic_string());
    }
    // The walk's order is the file system's; the digest must not be.
    std::sort(files.begin(), files.end());
    StateHash hash;
    for (const std::string& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hash.Add(file);
        hash.Add(bytes);
    }
    return hash.value();
}

} // namespace ember
