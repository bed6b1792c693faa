// ContentFile: one file of a content tree, checked before anything reads it. A content file is a regular file of at
// most kMaxBytes inside the tree: a link may lead elsewhere in the tree but never out of it, and a FIFO or a device is
// refused before anything waits on it or reads it without end. A file with unsaved text (UnsavedFiles) reads as that
// text.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace ember {

class ContentFile {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;
    static constexpr const char* kMissing = "missing file";

    // What keeps `relative` (a path inside `root`) from being a content file: kMissing, another short reason, or
    // empty when it is one.
    static std::string Problem(const std::filesystem::path& root, const std::string& relative);
    // Reads the file into `text`; returns what Problem returns, or why the read failed.
    static std::string Read(const std::filesystem::path& root, const std::string& relative, std::string& text);
};

} // namespace ember
