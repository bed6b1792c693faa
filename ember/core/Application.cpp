#include "ember/core/Application.h"

#include <cstdlib>

namespace ember {

std::string Application::DefaultPersistentDataPath() {
    if (const char* dir = std::getenv("MELTFIRE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "meltfire").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "meltfire").string();
    return (std::filesystem::temp_directory_path() / "meltfire").string();
}

} // namespace ember
