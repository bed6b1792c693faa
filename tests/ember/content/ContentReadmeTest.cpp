// The published format and the game's own tree must both load: the README's examples are written out as the
// files they say they are and validated together.
#include "ember/content/ContentLoader.h"
#include "ember/content/ProjectSettings.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

const std::filesystem::path kContent = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";

struct Example {
    std::string path;
    std::string text;
};

// Every ```json block, with the file name that follows the language word.
std::vector<Example> ReadmeExamples() {
    // An unreadable README gives no examples, which the test then notices as an empty set of
    // kinds.
    std::ifstream in(kContent / "README.md");
    std::vector<Example> examples;
    std::string line;
    Example* open = nullptr;
    while (std::getline(in, line)) {
        if (open) {
            // Only a bare fence closes a block; with a trailing space the line would count as
            // example text.
            if (line == "```")
                open = nullptr;
            else
                open->text += line + "\n";
        } else if (line.starts_with("```json")) {
            // The fence, "json" and one space take 8 characters, so "```json scenes/A.json" gives
            // "scenes/A.json". A block without a name gets an empty path, which the test rejects.
            examples.push_back({line.size() > 8 ? line.substr(8) : std::string(), {}});
            // The pointer into the vector stays valid because nothing is added while a block is
            // open.
            open = &examples.back();
        }
    }
    return examples;
}

class ContentReadmeTest : public ::testing::Test {
protected:
    testing_support::FreshProcess process;
};

TEST_F(ContentReadmeTest, ExamplesFormOneValidTreeOfEveryKind) {
    const std::vector<Example> examples = ReadmeExamples();
    // The process id keeps test runs at the same time out of each other's tree.
    const auto root = std::filesystem::temp_directory_path() / ("meltfire-readme-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::set<std::string> kinds;
    for (const Example& example : examples) {
        ASSERT_FALSE(example.path.empty()) << "an example without its file name is never checked:\n" << example.text;
        std::filesystem::create_directories((root / example.path).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Validate reads it.
        std::ofstream(root / example.path) << example.text;
        // Without a slash find returns npos and substr keeps the whole name, which is how
        // "ProjectSettings.json" becomes a kind of its own.
        kinds.insert(example.path.substr(0, example.path.find('/')));
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"ProjectSettings.json", "assets", "levels", "prefabs", "resources", "scenes"}));
    EXPECT_EQ(ember::ContentLoader::Validate(root), std::vector<std::string>{});
    std::filesystem::remove_all(root);
}

TEST_F(ContentReadmeTest, GameContentValidatesClean) {
    EXPECT_EQ(ember::ContentLoader::Validate(kContent), std::vector<std::string>{});
}

} // namespace
