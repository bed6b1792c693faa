// Debug: the engine's log. Every message goes to every log call-back (Application::logMessageReceived), so a game
// can mirror errors into a file or a panel, and to stderr with its kind: warnings, errors and exceptions always,
// plain log lines only when verbose, so a terminal shows what needs a person's eye.
#pragma once

#include "ember/core/LogType.h"

#include <exception>
#include <string>
#include <string_view>

namespace ember {

class Object;

class Debug {
public:
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    // An exception that escaped a call-back: logged with kind Exception; `where` names the call-back.
    static void LogException(const std::exception& error, std::string_view where = {});
    static void LogException(std::string_view message, std::string_view stackTrace);

    // Tests silence stderr; call-backs still see every message.
    static void SetEchoToStderr(bool echo);
    static bool EchoesToStderr();
    // Plain log lines reach stderr too.
    static void SetVerbose(bool verbose);

    static void Write(LogType type, std::string_view message, std::string_view stackTrace);
};

} // namespace ember
