// scripts/balance refuses a command line it cannot carry out at once, by name, before a single game is played: a
// campaign plays for minutes, and a fault found only at its end would throw them away.
#include "support/Executable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using testing_support::RunResult;
using testing_support::Shell;
using testing_support::TempDir;

namespace {

const std::string kBalance = std::string(MELTFIRE_SOURCE_DIR) + "/scripts/balance";

TEST(BalanceScript, ACommandLineItCannotCarryOutIsRefusedBeforeAnyGame) {
    const auto dir = TempDir("balance");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "columns.csv") << "skill,seed,level\n1,1,1\n";
    std::ofstream(dir / "numbers.csv") << "skill,seed,level,attempt,won\nexpert,1,1,1,1\n";
    std::ofstream(dir / "empty.csv") << "skill,seed,level,attempt,won\n";
    const struct {
        std::string args;
        std::string says;
    } table[] = {
        {"--docs", "--docs goes with --campaign"},
        {"--campaign --docs --before " + (dir / "columns.csv").string(),
         "--before " + (dir / "columns.csv").string() + " is no campaign.csv: it has no column 'attempt'"},
        {"--campaign --docs --before " + (dir / "numbers.csv").string(),
         "is no campaign.csv: a row's skill, seed, level, attempt or won is no number"},
        {"--campaign --docs --before " + (dir / "empty.csv").string(), "is no campaign.csv: it holds no attempts"},
        {"--campaign --tries 0", "--seeds and --tries take a number from 1 up"},
        {"--skills 1,1.5", "--skills takes numbers from 0 to 1, got '1,1.5'"},
    };
    for (const auto& row : table) {
        // A build that is not there: a game started anyway would fail otherwise than by refusal.
        const RunResult run = Shell("MELTFIRE_BUILD_DIR=/nonexistent " + kBalance + " " + row.args);
        EXPECT_EQ(run.code, 2) << row.args << ": " << run.output;
        EXPECT_NE(run.output.find(row.says), std::string::npos) << row.args << ": " << run.output;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
