// Analytics keeps one line per event in the data directory; a file it cannot write costs one logged error and
// no crash.

#include "ember/services/Analytics.h"
#include "ember/core/Application.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ember {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    // A data folder not made yet, in the test's own.
    void SetUp() override { Application::SetPersistentDataPath((dir / "data").string()); }
    std::vector<std::string> Lines() const {
        std::ifstream in(Analytics::filePath());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    testing_support::TestWorld world;
    const std::filesystem::path& dir = world.dataDir();
};

TEST_F(AnalyticsTest, InitializeRecordsASessionStartInTheDataDirectory) {
    Analytics::Initialize();
    Analytics::Initialize();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("{\"event\":\"session_start\",\"time\":\"", 0), 0u) << lines[0];
    EXPECT_EQ(lines[0].back(), '}');
    EXPECT_TRUE(world.log.entries.empty());
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedOnceAndNeverThrows) {
    std::ofstream(dir / "data") << "a file where the directory should be";
    EXPECT_NO_THROW(Analytics::Initialize());
    EXPECT_FALSE(Analytics::RecordEvent("level_start"));
    const auto errors = world.log.OfType(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(Analytics::kFileName), std::string::npos);
}

TEST_F(AnalyticsTest, AnEventNameThatWouldBreakTheLineIsRefused) {
    // A raw quote would end the JSON string early and spoil the line.
    EXPECT_THROW(Analytics::RecordEvent("bad\"name"), std::invalid_argument);
    EXPECT_THROW(Analytics::RecordEvent(""), std::invalid_argument);
}

} // namespace
} // namespace ember
