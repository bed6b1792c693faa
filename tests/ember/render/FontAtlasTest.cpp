// A damaged font is refused with its name and what is wrong, before stb_truetype reads an offset of it and before
// anything is drawn: the checks need no GL.
#include "ember/render/FontAtlas.h"
#include "ember/render/Renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ember {
namespace {

namespace fs = std::filesystem;

TEST(FontAtlas, ADamagedFontFileIsRefusedSayingWhy) {
    // The process id keeps two runs at the same time apart. Clearing the folder first matters
    // because mkfifo fails if a pipe from an earlier run is still there.
    const fs::path dir = fs::temp_directory_path() / ("meltfire-fonts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder.ttf");
    ASSERT_EQ(::mkfifo((dir / "fifo.ttf").c_str(), 0600), 0);
    std::ifstream in(Renderer::kDefaultFontPath, std::ios::binary);
    const std::string good{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(good.size(), 1000u);
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string noise(good.size(), '\0');
    for (char& c : noise) c = static_cast<char>(random());
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // A TrueType file starts with a 12-byte header followed by 16-byte table records. Keeping 12
    // good bytes makes the noise be read as records, while 100 bytes have room for just five whole
    // ones (12 + 5 * 16 = 92).
    const Case cases[] = {
        {"empty.ttf", "", "is too short to be a font"},
        {"random.ttf", noise, "is not a TrueType font"},
        {"random-tables.ttf", good.substr(0, 12) + noise, "a table reaches past its end"},
        {"half.ttf", good.substr(0, good.size() / 2), "a table reaches past its end"},
        {"directory.ttf", good.substr(0, 100), "is cut short in its table directory"},
        {"folder.ttf", "", "is a folder, not a file"},
        {"fifo.ttf", "", "is not a regular file"},
        {"absent.ttf", "", "missing file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        // The folder and the pipe already exist and must not be written to: opening a pipe for
        // writing would wait for a reader. The absent file is left unmade.
        if (!fs::exists(fs::symlink_status(file)) && std::string(c.name) != "absent.ttf")
            std::ofstream(file, std::ios::binary) << c.bytes;
        try {
            FontAtlas atlas(file.string());
            ADD_FAILURE() << "read as a font";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("'" + file.string() + "'"), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace ember
