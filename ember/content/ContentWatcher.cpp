/*
 * Spots edits by comparing snapshots of write time and size per regular file, without reading file
 * contents. Changed keeps the newer snapshot, so one edit is reported once. Reload does not
 * consult the snapshots and touches the running scene only after validation returns no errors.
 */
#include "ember/content/ContentWatcher.h"

#include "ember/content/ContentLoadError.h"
#include "ember/content/ContentLoader.h"
#include "ember/content/LoadedContent.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"

namespace ember {

// Scan reads root_, so root_ must stay declared before stamps_.
ContentWatcher::ContentWatcher(std::filesystem::path root) : root_(std::move(root)), stamps_(Scan()) {}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Scan() const {
    std::map<std::string, Stamp> stamps;
    std::error_code ec;
    // The error_code overloads end the walk quietly on failure, so a missing root gives an empty
    // map.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        Stamp stamp{it->last_write_time(fileError), it->file_size(fileError)};
        if (!fileError) stamps.emplace(it->path().generic_string(), stamp);
    }
    return stamps;
}

bool ContentWatcher::Changed() {
    std::map<std::string, Stamp> now = Scan();
    if (now == stamps_) return false;
    stamps_ = std::move(now);
    return true;
}

std::vector<std::string> ContentWatcher::Reload() {
    std::vector<std::string> errors = ContentLoader::Validate(root_);
    if (!errors.empty()) return errors;
    try {
        ContentLoader::LoadProjectSettings(root_);
        ContentLoader::RegisterScenes(root_);
        // Forgetting before the scene load makes cached assets and templates miss, so edited files
        // are read again.
        World::Current().Service<LoadedContent>().Forget();
        SceneManager::LoadScene(SceneManager::activeSceneName());
    } catch (const ContentLoadError& e) {
        return e.errors();
    }
    return {};
}

} // namespace ember
