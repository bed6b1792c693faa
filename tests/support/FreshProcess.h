// FreshProcess: the process as a test should find it: every process-wide state as at start-up, the shared
// generator seeded, an in-memory preference store, a data folder of its own and the log captured (shown only if
// the test fails). Going, it puts the process back as it started, so the next test finds it as this one did.
#pragma once

#include "support/LogCapture.h"

#include <cstdint>
#include <filesystem>

namespace testing_support {

class FreshProcess {
public:
    static constexpr uint32_t kSeed = 1;

    explicit FreshProcess(uint32_t seed = kSeed);
    ~FreshProcess();
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    // Put back first, so that the capture's call-back is not cleared with the others.
    bool reset_;

public:
    testing_support::LogCapture log;

private:
    std::filesystem::path dataDir_;
};

} // namespace testing_support
