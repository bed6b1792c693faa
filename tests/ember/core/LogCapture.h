// LogCapture: collects every log message while alive and keeps stderr quiet, so a test can check what the
// engine reported and with which kind.
#pragma once

#include "ember/core/Application.h"
#include "ember/core/Debug.h"

#include <string>
#include <vector>

namespace ember {

class LogCapture {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        LogType type;
    };

    LogCapture() {
        Debug::SetEchoToStderr(false);
        id_ = Application::logMessageReceived.Add(
            [this](const std::string& message, const std::string& trace, LogType type) {
                entries.push_back({message, trace, type});
            });
    }
    ~LogCapture() {
        Application::logMessageReceived.Remove(id_);
        Debug::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> OfType(LogType type) const {
        std::vector<Entry> found;
        for (const Entry& e : entries)
            if (e.type == type) found.push_back(e);
        return found;
    }

    std::vector<Entry> entries;

private:
    int id_ = 0;
};

} // namespace ember
