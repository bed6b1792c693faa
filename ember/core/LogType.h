// LogType: the kind of a log message, as the log call-back reports it.
#pragma once

namespace ember {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

} // namespace ember
