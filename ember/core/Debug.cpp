/*
 * Turns each kind of log call into one Write, which prints to stderr as two process-wide switches
 * allow and then passes the message to the log call-backs. Both switches are registered with
 * ProcessState together with their reset and description. Exceptions arrive either as an object,
 * whose type gives the kind, or as ready text.
 */
#include "ember/core/Debug.h"

#include "ember/core/Application.h"
#include "ember/core/Object.h"
#include "ember/core/ProcessState.h"

#include <cstdio>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace ember {

namespace {
bool echoToStderr = true;
bool verbose = false;
void ResetLog() {
    echoToStderr = true;
    verbose = false;
}
std::string DescribeLog() { return std::string(echoToStderr ? "echoed" : "silent") + (verbose ? ", verbose" : ""); }
const bool registered = ProcessState::Register({"log", ResetLog, DescribeLog});

// With an object named Door, "No clip" becomes "No clip (Door)"; a null or unnamed object leaves
// the text alone.
std::string WithContext(std::string_view message, const Object* context) {
    std::string text(message);
    if (context && !context->name().empty()) text += " (" + context->name() + ")";
    return text;
}
} // namespace

void Debug::SetEchoToStderr(bool echo) { echoToStderr = echo; }
void Debug::SetVerbose(bool on) { verbose = on; }

bool Debug::EchoesToStderr() { return echoToStderr; }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    const std::string text(message);
    if (echoToStderr && (type != LogType::Log || verbose)) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), text.c_str());
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        if (!stackTrace.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(stackTrace.size()), stackTrace.data());
    }
    Application::logMessageReceived.Invoke(text, std::string(stackTrace), type);
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, WithContext(message, context), {});
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, WithContext(message, context), {});
}

void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, WithContext(message, context), {});
}

void Debug::LogException(const std::exception& error, std::string_view where) {
    // "Kind: message", the kind without its namespace, the way a player's bug report reads best.
    int status = 0;
    // std::exception is polymorphic, so typeid gives the object's actual type. __cxa_demangle
    // allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    // Falls back to the mangled name when demangling fails.
    std::string kind = status == 0 && demangled ? demangled.get() : typeid(error).name();
    // Turns ember::ApplicationError into ApplicationError.
    if (const size_t colon = kind.rfind("::"); colon != std::string::npos) kind = kind.substr(colon + 2);
    const std::string trace = where.empty() ? std::string() : "at " + std::string(where);
    Write(LogType::Exception, kind + ": " + error.what(), trace);
}

void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

} // namespace ember
