// ContentDigest: a hash of a content tree's files (their paths inside the tree and their bytes), so a recorded run
// can tell the tree it was played on from any other. Notes in Markdown are left out: they change nothing in play.
#pragma once

#include <cstdint>
#include <filesystem>

namespace ember {

class ContentDigest {
public:
    ContentDigest() = delete;
    static uint64_t Of(const std::filesystem::path& root);
};

} // namespace ember
