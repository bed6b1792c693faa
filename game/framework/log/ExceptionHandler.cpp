/*
 * Awake subscribes to the application's log messages and opens the file; from then on each message
 * passes through HandleException, which counts and writes the exceptions among them. OnDestroy
 * ends the subscription. OnGUI only reads the count, and its thrown errors are counted only when
 * they come back as log messages.
 */
#include "game/framework/log/ExceptionHandler.h"

#include "ember/core/Application.h"
#include "ember/core/ApplicationError.h"
#include "ember/core/Debug.h"
#include "ember/core/DivideByZeroError.h"
#include "ember/core/NullReferenceError.h"
#include "ember/math/FloatText.h"
#include "ember/ui/GUI.h"

#include <filesystem>

EMBER_DEFINE_TYPE(ExceptionHandler)

void ExceptionHandler::Describe(ember::TypeBuilder<ExceptionHandler>& type) {
    EMBER_FIELD(type, Runtime, m_ExceptionCount);
}

std::string ExceptionHandler::LogFilePath() {
    return (std::filesystem::path(ember::Application::persistentDataPath()) / kFileName).string();
}

void ExceptionHandler::Awake() {
    // Subscribed before the file is opened, so exceptions are counted even when it cannot be.
    subscription_ = ember::Application::logMessageReceived.Add(
        [this](const std::string& condition, const std::string& stackTrace, ember::LogType type) {
            // The callback holds a bare this, so it must be removed before the handler goes away.
            HandleException(condition, stackTrace, type);
        });
    // Binary mode keeps each '\n' a single byte on every platform.
    m_Writer.open(LogFilePath(), std::ios::out | std::ios::trunc | std::ios::binary);
    if (!m_Writer) ReportWriteFailure();
}

void ExceptionHandler::OnDestroy() {
    // A destroyed handler has nothing left to write with.
    ember::Application::logMessageReceived.Remove(subscription_);
}

void ExceptionHandler::HandleException(const std::string& condition, const std::string& stackTrace,
                                       ember::LogType type) {
    if (type != ember::LogType::Exception) return;
    ++m_ExceptionCount;
    // The count has already risen, so it stays right without a file. Nothing clears a failed
    // stream, so after one failure later exceptions stop here.
    if (!m_Writer) return;
    // Flushing now lets the check below see a write error with this record, not a later one.
    m_Writer << ember::LogTypeName(type) << ": " << condition << '\n' << stackTrace << '\n' << std::flush;
    if (!m_Writer) ReportWriteFailure();
}

void ExceptionHandler::ReportWriteFailure() {
    if (writeFailureReported_) return;
    // Set before logging, so a message that comes back through the subscription cannot report
    // again.
    writeFailureReported_ = true;
    ember::Debug::LogError("ExceptionHandler: cannot write " + LogFilePath() + "; exceptions are only counted");
}

void ExceptionHandler::OnGUI() {
    ember::GUI::Label("Count: " + std::to_string(m_ExceptionCount));
    // Only the kind's generic text: this error carries no message of its own.
    if (ember::GUI::Button("Application Exception")) throw ember::ApplicationError("Error in the application.");
    if (ember::GUI::Button("Null Reference")) throw ember::NullReferenceError("null reference on request");
    if (ember::GUI::Button("Float Divide By Zero")) {
        // In IEEE arithmetic 1 / 0 is infinity, so this button logs a text and throws nothing,
        // unlike the integer one.
        const float numerator = 1.0f;
        const float zero = 0.0f;
        ember::Debug::Log(ember::FloatText(numerator / zero));
    }
    if (ember::GUI::Button("Integer Divide By Zero")) throw ember::DivideByZeroError("integer division by zero");
    ember::GUI::Button("Stack Overflow");
}
