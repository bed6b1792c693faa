// ExceptionHandler: the run's error diary. Every exception the engine reports is counted and copied into
// "zarnoexceptions.txt" in the persistent data directory (emptied when the handler is created, flushed after
// every record), and a small panel shows the count and buttons that provoke errors on purpose. When the file
// cannot be created or written the handler keeps counting and logs one error for the run.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/LogType.h"

#include <fstream>
#include <string>

class ExceptionHandler : public ember::Behaviour {
    EMBER_TYPE(ExceptionHandler, ember::Behaviour)
public:
    static constexpr const char* kFileName = "zarnoexceptions.txt";

    int exceptionCount() const { return m_ExceptionCount; }
    static std::string LogFilePath();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnGUI() override;

private:
    void HandleException(const std::string& condition, const std::string& stackTrace, ember::LogType type);
    void ReportWriteFailure();

    std::ofstream m_Writer;
    int m_ExceptionCount = 0;
    int subscription_ = 0;
    bool writeFailureReported_ = false;
};
