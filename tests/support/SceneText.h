// A scene written out in a test, loaded against the game's own content from fresh saves kept in memory, with the
// shared random generator at seed 1 and the default screen. Returns what the loader found wrong.
#pragma once

#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/Random.h"
#include "ember/prefs/Prefs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

inline std::vector<std::string> LoadSceneText(const std::string& path, const char* text) {
    ember::Prefs::OpenInMemory();
    ember::Random::InitState(1);
    ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
    ember::Debug::SetEchoToStderr(false);
    const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
    ember::ContentLoader::LoadProjectSettings(root);
    ember::ContentLoader loader(root);
    loader.LoadSceneText(path, text);
    ember::Debug::SetEchoToStderr(true);
    return loader.errors();
}

} // namespace testing_support
