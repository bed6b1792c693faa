#include "ember/core/LogMessageEvent.h"

#include <algorithm>

namespace ember {

int LogMessageEvent::Add(Callback callback) {
    callbacks_.push_back({nextId_, std::move(callback)});
    return nextId_++;
}

void LogMessageEvent::Remove(int id) {
    std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
}

void LogMessageEvent::Invoke(const std::string& message, const std::string& stackTrace, LogType type) {
    // A call-back that logs would otherwise recurse without end.
    if (delivering_) return;
    delivering_ = true;
    const auto snapshot = callbacks_;
    for (const Entry& e : snapshot) {
        try {
            e.callback(message, stackTrace, type);
        } catch (...) {
            // A failing listener must not take the log down with it.
        }
    }
    delivering_ = false;
}

} // namespace ember
