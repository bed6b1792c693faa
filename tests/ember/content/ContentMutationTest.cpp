/*
 * Feeds randomly damaged copies of one good scene to the content loader and checks that a bad file
 * ends in error lines, not in a crash. The fixture is read once, and each of the 400 rounds
 * damages that intact text afresh, loads it into a new world and steps one frame. The random
 * generator has a fixed seed but is shared by the rounds, so a failing round can only be repeated
 * by running the rounds before it too.
 */
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

const std::filesystem::path kRoot = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/ember/content/fixtures/good";

// Edits that keep a file close to valid, so most mutants get past the parser and reach the loader proper.
std::string Mutate(std::string text, std::mt19937& rng) {
    static const std::string kPieces[] = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          ",",
                                          ":",
                                          "\"",
                                          "#",
                                          "null",
                                          "true",
                                          "-1",
                                          "1e999",
                                          "\"#player\"",
                                          "{\"asset\": \"prefabs/crate\"}",
                                          "{\"ref\": \"#first\"}",
                                          "\"prefab\": \"prefabs/stack\"",
                                          "\"../x\"",
                                          "0",
                                          "\"\\u0000\""};
    const int edits = 1 + static_cast<int>(rng() % 4);
    // Erasing can empty the text, and its size divides the next draw, so the loop has to stop
    // there.
    for (int e = 0; e < edits && !text.empty(); ++e) {
        const size_t at = rng() % text.size();
        // Keeps the span inside the text: with 100 characters and at = 95 it is 1 to 5.
        const size_t span = 1 + rng() % std::min<size_t>(16, text.size() - at);
        switch (rng() % 5) {
        case 0: text.erase(at, span); break;
        case 1: text.insert(at, kPieces[rng() % std::size(kPieces)]); break;
        case 2: text.insert(at, text.substr(rng() % text.size(), span)); break;
        case 3: text[at] = static_cast<char>(rng() % 256); break;
        default: std::swap(text[at], text[rng() % text.size()]); break;
        }
    }
    return text;
}

TEST(ContentMutationTest, MutatedScenesFailCleanlyOrLoad) {
    std::ifstream in(kRoot / "scenes/Sample.json");
    std::stringstream text;
    text << in.rdbuf();
    // Mutate returns an empty text unchanged, so an unreadable fixture would make all rounds test
    // nothing.
    ASSERT_FALSE(text.str().empty());
    std::mt19937 rng(20261223);
    int rejected = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string mutant = Mutate(text.str(), rng);
        testing_support::TestWorld world;
        ember::ContentLoader loader(kRoot);
        loader.LoadSceneText("scenes/Mutant.json", mutant);
        world.Step(1.0 / 60);
        rejected += loader.errors().empty() ? 0 : 1;
        for (const std::string& line : loader.errors()) ASSERT_FALSE(line.empty());
    }
    EXPECT_GT(rejected, 0) << "the mutations must reach the error paths";
}

} // namespace
