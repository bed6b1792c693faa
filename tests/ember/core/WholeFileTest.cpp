// A file the game writes where it is pointed goes onto a regular file or a new name, whole; whatever else stands
// there is refused at the moment of writing and left as it was, with nothing left beside it.
#include "ember/core/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ember {
namespace {

namespace fs = std::filesystem;

// Gives the file's bytes unchanged: binary mode and the raw buffer iterators skip no whitespace. A
// file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// with the text expected.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WholeFile, WritesOnlyOntoARegularFileOrANewName) {
    // The process id keeps test processes running at the same time out of each other's folder.
    // Clearing it first matters because the entry count at the end would include leftovers.
    const fs::path dir = fs::temp_directory_path() / ("meltfire-whole-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "old.png") << "old";
    std::ofstream(dir / "target.png") << "kept";
    fs::create_symlink(dir / "target.png", dir / "link.png");
    ASSERT_EQ(::mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    // Making a device node usually needs privileges, so a failure is remembered rather than
    // asserted: its case is then skipped and one entry fewer is expected.
    const bool device = ::mknod((dir / "null.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    WholeFile::Write(dir / "old.png", "new");
    WholeFile::Write(dir / "fresh.png", "fresh");
    EXPECT_EQ(Read(dir / "old.png"), "new");
    EXPECT_EQ(Read(dir / "fresh.png"), "fresh");

    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c : {Case{"folder", "it is a folder"}, Case{"link.png", "it is a link, not a regular file"},
                          Case{"fifo.png", "it is not a regular file"}, Case{"null.png", "it is not a regular file"}}) {
        if (!device && std::string(c.name) == "null.png") continue;
        const fs::path target = dir / c.name;
        EXPECT_EQ(WholeFile::Problem(target), "cannot write '" + target.string() + "': " + c.reason);
        try {
            WholeFile::Write(target, "never");
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << " was written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write '" + target.string() + "': " + c.reason);
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    // The link still standing is not enough: a write that followed it would have changed the file
    // behind it.
    EXPECT_EQ(Read(dir / "target.png"), "kept");
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.png"));
    EXPECT_TRUE(!device || fs::is_character_file(dir / "null.png"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    // Six entries are folder, old.png, target.png, link.png, fifo.png and fresh.png; null.png is
    // the seventh where the device could be made.
    EXPECT_EQ(entries, device ? 7u : 6u) << "no temporary file is left beside them";
    fs::remove_all(dir);
}

} // namespace
} // namespace ember
