// ProcessStateCheck: fails a test that leaves the process other than it found it: a process-wide state of the
// engine or the game (see ember::ProcessState), an environment variable or the working folder. A test suite's
// own set-up and tear-down are held to the same.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace testing_support {

class ProcessStateCheck : public testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const testing::TestSuite&) override { suiteStart_ = Snapshot(); }
    void OnTestSuiteEnd(const testing::TestSuite& suite) override;
    void OnTestStart(const testing::TestInfo&) override { testStart_ = Snapshot(); }
    void OnTestEnd(const testing::TestInfo&) override;

private:
    using State = std::map<std::string, std::string>;
    static State Snapshot();
    // What differs, a line each; empty when nothing does.
    static std::string Changes(const State& before, const State& after);

    State suiteStart_;
    State testStart_;
};

} // namespace testing_support
