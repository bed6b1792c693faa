// Application: process-wide facts: where saved data lives, the frame rate asked for, the log call-backs.
#pragma once

#include "ember/core/LogMessageEvent.h"

#include <csignal>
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
    static bool quitRequested() { return quitRequested_ || stopSignalled_ != 0; }
    static void ResetQuit() {
        quitRequested_ = false;
        stopSignalled_ = 0;
    }
    // From now on SIGINT and SIGTERM ask the game to quit, as closing its window does, so a stopped run still ends
    // its frame and closes its saves.
    static void QuitOnStopSignals();

    static inline LogMessageEvent logMessageReceived;

private:
    static void OnStopSignal(int signal);

    static inline std::string persistentDataPath_ = DefaultPersistentDataPath();
    static inline int targetFrameRate_ = -1;
    static inline bool headless_ = true;
    static inline bool quitRequested_ = false;
    static inline volatile std::sig_atomic_t stopSignalled_ = 0;
};

} // namespace ember
