/*
 * Sets up and clears away the process-wide state around one test. The reset runs first, then the
 * log capture attaches, and the data folder is made before the constructor body seeds the
 * generator, opens the preferences and publishes the folder's path. The destructor prints the
 * captured log while that member still exists.
 */
#include "support/FreshProcess.h"

#include "ember/core/Application.h"
#include "ember/core/LogType.h"
#include "ember/core/ProcessState.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace testing_support {

namespace {
bool ResetProcess() {
    ember::ProcessState::ResetAll();
    return true;
}

// The process id keeps parallel test processes apart, the counter the folders within one: process
// 4711 gets 4711-1, then 4711-2.
std::filesystem::path NewDataDir() {
    static int made = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("meltfire-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
} // namespace

FreshProcess::FreshProcess(uint32_t seed) : reset_(ResetProcess()), dataDir_(NewDataDir()) {
    ember::Random::InitState(seed);
    ember::Prefs::OpenInMemory();
    ember::Application::SetPersistentDataPath(dataDir_.string());
}

FreshProcess::~FreshProcess() {
    if (testing::Test::HasFailure())
        for (const testing_support::LogCapture::Entry& e : log.entries)
            std::fprintf(stderr, "[%s] %s\n", ember::LogTypeName(e.type), e.message.c_str());
    std::filesystem::remove_all(dataDir_);
    // A world declared after its fresh process would still hold on to what a reset clears.
    if (ember::World::CurrentOrNull())
        ADD_FAILURE() << "a world outlives the fresh process it ran in";
    else
        ember::ProcessState::ResetAll();
}

} // namespace testing_support
