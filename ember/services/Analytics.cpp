/*
 * Appends game events as JSON lines to a local file. Initialize goes through RecordEvent, which
 * validates the name and passes it to Write on the current world's Analytics service; that
 * instance remembers whether a failure has been logged.
 */
#include "ember/services/Analytics.h"

#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/World.h"
#include "ember/platform/SaveSync.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace ember {

namespace {

std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The text takes 20 characters and a terminator, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

void Analytics::Initialize() { RecordEvent("session_start"); }

bool Analytics::RecordEvent(std::string_view name) {
    // Write puts the name between quotes without escaping, so this check is what keeps each line
    // valid JSON. An empty name is refused too.
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain)
        throw std::invalid_argument("Analytics event name must be letters, digits and '_', got '" + std::string(name) +
                                    "'");
    return World::Current().Service<Analytics>().Write(name);
}

std::string Analytics::filePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / kFileName).string();
}

bool Analytics::Write(std::string_view name) {
    const std::filesystem::path path = filePath();
    std::error_code error;
    // The error is not examined: if the directory is still absent, opening the file fails below.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::app);
    // The flush makes a failed write show in the stream's state before it is tested.
    if (out) out << "{\"event\":\"" << name << "\",\"time\":\"" << UtcNow() << "\"}\n" << std::flush;
    if (out) {
        SaveSync::Committed();
        return true;
    }
    // Later failures only return false, but each event still tries the file anew.
    if (!failureReported_) {
        failureReported_ = true;
        Debug::LogError("Analytics: cannot write " + path.string() + "; events are dropped for this run");
    }
    return false;
}

} // namespace ember
