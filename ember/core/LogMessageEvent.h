// LogMessageEvent: the list of log call-backs (message, stack trace text, kind). A call-back added while the
// log is being delivered hears the next message.
#pragma once

#include "ember/core/LogType.h"

#include <functional>
#include <string>
#include <vector>

namespace ember {

class LogMessageEvent {
public:
    using Callback = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;
    int Add(Callback callback);
    void Remove(int id);
    void Clear() { callbacks_.clear(); }
    size_t Count() const { return callbacks_.size(); }
    void Invoke(const std::string& message, const std::string& stackTrace, LogType type);

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> callbacks_;
    int nextId_ = 1;
    bool delivering_ = false;
};

} // namespace ember
