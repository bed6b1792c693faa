/*
 * Gives the application's process-wide settings a reset and a one-line summary through
 * ProcessState, picks the default data folder and turns stop signals into a quit request. The
 * settings are static members, so the whole process shares them. The signal handler only raises a
 * flag, which quitRequested() reads together with the one set by Quit().
 */
#include "ember/core/Application.h"

#include "ember/core/ProcessState.h"

#include <cstdlib>

namespace ember {

namespace {
const bool registered =
    ProcessState::Register({"application",
                            [] {
                                Application::SetTargetFrameRate(-1);
                                Application::SetHeadless(true);
                                Application::ResetQuit();
                                // Reads the environment again, so a variable changed since
                                // start-up takes effect at the reset.
                                Application::SetPersistentDataPath(Application::DefaultPersistentDataPath());
                                Application::logMessageReceived.Clear();
                            },
                            [] {
                                return "fps " + std::to_string(Application::targetFrameRate()) +
                                       (Application::isHeadless() ? ", headless" : ", windowed") +
                                       (Application::quitRequested() ? ", quitting" : "") + ", data in " +
                                       Application::persistentDataPath() + ", " +
                                       std::to_string(Application::logMessageReceived.Count()) + " log call-backs";
                            }});
} // namespace

std::string Application::DefaultPersistentDataPath() {
    // An empty variable counts as unset. This folder is taken as it stands, while
    // XDG_DATA_HOME=/data gives /data/meltfire.
    if (const char* dir = std::getenv("MELTFIRE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return (std::filesystem::path(xdg) / "meltfire").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "meltfire").string();
    return (std::filesystem::temp_directory_path() / "meltfire").string();
}

// The language lets a signal handler do very little; writing a volatile sig_atomic_t is allowed.
void Application::OnStopSignal(int) { stopSignalled_ = 1; }

void Application::QuitOnStopSignals() {
    std::signal(SIGINT, &Application::OnStopSignal);
    std::signal(SIGTERM, &Application::OnStopSignal);
}

} // namespace ember
