/*
 * Turns the process's state into a map from names to text and reports what differs between two
 * such maps as a test failure. The start hooks keep one map for the suite and one for the test,
 * and the end hooks here compare each with a fresh one. The suite's map predates its shared
 * set-up, so whatever that leaves behind counts against the suite and not a test.
 */
#include "support/ProcessStateCheck.h"

#include "ember/core/ProcessState.h"

#include <filesystem>

extern char** environ;

namespace testing_support {

ProcessStateCheck::State ProcessStateCheck::Snapshot() {
    State state;
    for (const auto& [name, line] : ember::ProcessState::Describe()) state[name] = line;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text(*entry);
        // Splits at the first '=', so "A=b=c" gives "environment A" the value "b=c".
        const size_t equals = text.find('=');
        state["environment " + text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    state["working folder"] = std::filesystem::current_path().string();
    return state;
}

std::string ProcessStateCheck::Changes(const State& before, const State& after) {
    std::string changes;
    const auto line = [&](const std::string& name, const std::string& was, const std::string& now) {
        changes += "  " + name + ": was \"" + was + "\", now \"" + now + "\"\n";
    };
    for (const auto& [name, was] : before) {
        const auto now = after.find(name);
        if (now == after.end())
            line(name, was, "(unset)");
        else if (now->second != was)
            line(name, was, now->second);
    }
    // The first pass walks only the old names, so names that have appeared since need this second
    // one.
    for (const auto& [name, now] : after)
        if (!before.contains(name)) line(name, "(unset)", now);
    return changes;
}

void ProcessStateCheck::OnTestEnd(const testing::TestInfo&) {
    if (const std::string changes = Changes(testStart_, Snapshot()); !changes.empty())
        ADD_FAILURE() << "the test left the process changed:\n" << changes;
}

void ProcessStateCheck::OnTestSuiteEnd(const testing::TestSuite& suite) {
    if (const std::string changes = Changes(suiteStart_, Snapshot()); !changes.empty())
        ADD_FAILURE() << "the suite " << suite.name() << " left the process changed:\n" << changes;
}

} // namespace testing_support
