/*
 * Edited texts sit in one static map, and Set, Clear and Find all build their keys through Key, so
 * different spellings of a path meet at one entry.
 */
#include "ember/reflect/UnsavedFiles.h"

namespace ember {

std::string UnsavedFiles::Key(const std::filesystem::path& root, const std::string& relative) {
    std::error_code ec;
    // The same tree named two ways ("content", "./content/") is one tree.
    const std::filesystem::path place = std::filesystem::weakly_canonical(root, ec);
    return ((ec ? root : place) / relative).lexically_normal().generic_string();
}

void UnsavedFiles::Set(const std::filesystem::path& root, const std::string& relative, std::string text) {
    texts_[Key(root, relative)] = std::move(text);
}

void UnsavedFiles::Clear(const std::filesystem::path& root, const std::string& relative) {
    texts_.erase(Key(root, relative));
}

const std::string* UnsavedFiles::Find(const std::filesystem::path& root, const std::string& relative) {
    if (texts_.empty()) return nullptr;
    const auto it = texts_.find(Key(root, relative));
    // The pointer looks into the map: it holds until the entry is cleared, and a later Set of the
    // same file changes the text behind it.
    return it == texts_.end() ? nullptr : &it->second;
}

} // namespace ember
