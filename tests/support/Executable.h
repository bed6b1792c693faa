// The meltfire executable run as a player or a script runs it: a shell command line, its output and errors
// together, and its exit code.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct RunResult {
    int code;
    std::string output;
};

inline RunResult Shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

inline RunResult Meltfire(const std::string& args) { return Shell(std::string(MELTFIRE_BINARY) + " " + args); }

} // namespace testing_support
