// Application: process-wide facts: where saved data lives, the frame rate asked for, the log call-backs.
#pragma once

#include "ember/core/LogMessageEvent.h"

#include <filesystem>
#include <string>

namespace ember {

class Application {
public:
    static const std::string& persistentDataPath() { return persistentDataPath_; }
    // Resolution order: explicit override, MELTFIRE_DATA_DIR, $XDG_DATA_HOME/meltfire, ~/.local/share/meltfire.
    static void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    static std::string DefaultPersistentDataPath();

    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static bool isHeadless() { return headless_; }
    static void SetHeadless(bool headless) { headless_ = headless; }

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void ResetQuit() { quitRequested_ = false; }

    static inline LogMessageEvent logMessageReceived;

private:
    static inline std::string persistentDataPath_ = DefaultPersistentDataPath();
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = true;
    static inline bool quitRequested_ = false;
};

} // namespace ember
