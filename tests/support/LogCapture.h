// LogCapture: collects every log message while alive and keeps stderr quiet, so a test can check what the
// engine reported and with which kind. Captures nest: each puts back the echo it found.
#pragma once

#include "ember/core/Application.h"
#include "ember/core/Debug.h"

#include <string>
#include <vector>

namespace testing_support {

class LogCapture {
public:
    struct Entry {
        std::string message;
        std::string stackTrace;
        ember::LogType type;
    };

    LogCapture() : echoed_(ember::Debug::EchoesToStderr()) {
        ember::Debug::SetEchoToStderr(false);
        id_ = ember::Application::logMessageReceived.Add(
            [this](const std::string& message, const std::string& trace, ember::LogType type) {
                entries.push_back({message, trace, type});
            });
    }
    ~LogCapture() {
        ember::Application::logMessageReceived.Remove(id_);
        ember::Debug::SetEchoToStderr(echoed_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> OfType(ember::LogType type) const {
        std::vector<Entry> found;
        for (const Entry& e : entries)
            if (e.type == type) found.push_back(e);
        return found;
    }
    std::vector<std::string> Messages(ember::LogType type) const {
        std::vector<std::string> found;
        for (const Entry& e : entries)
            if (e.type == type) found.push_back(e.message);
        return found;
    }

    std::vector<Entry> entries;

private:
    bool echoed_;
    int id_ = 0;
};

} // namespace testing_support
