// UnsavedFiles: content files whose text lives in memory ahead of the disk: an editor's unsaved level. Every read of
// a content file sees that text in place of the file's, so checking, loading and playing the tree see the edit
// before it is saved, and the file itself stays untouched until then.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace ember {

class UnsavedFiles {
public:
    // `relative` is a path inside `root`, as content names it ("levels/Level1.json").
    static void Set(const std::filesystem::path& root, const std::string& relative, std::string text);
    static void Clear(const std::filesystem::path& root, const std::string& relative);
    // The unsaved text of that file, or null when the disk holds the file's text.
    static const std::string* Find(const std::filesystem::path& root, const std::string& relative);

private:
    static std::string Key(const std::filesystem::path& root, const std::string& relative);
    static inline std::map<std::string, std::string> texts_;
};

} // namespace ember
