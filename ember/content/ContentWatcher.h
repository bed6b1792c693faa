// ContentWatcher: notices content files changed on disk and loads the running scene anew from them, so a level
// designer sees an edit at once. A tree that does not check clean is not loaded: its located errors are handed
// back and the running scene stays as it is.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ember {

class ContentWatcher {
public:
    explicit ContentWatcher(std::filesystem::path root);

    // Whether a content file was added, removed or changed since the last look (the first look is construction).
    bool Changed();
    // Checks the whole tree; when clean, reads the project settings again and loads the active scene anew between
    // frames. Returns the errors, none when the scene was reloaded.
    std::vector<std::string> Reload();

private:
    struct Stamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Scan() const;

    std::filesystem::path root_;
    std::map<std::string, Stamp> stamps_;
};

} // namespace ember
