// Recorded runs of the game scene: a run driven by touches is recorded, played back in this process and by the
// executable, and ends in the same state each time.
#include "ember/replay/Replay.h"
#include "ember/content/ContentDigest.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/StateHash.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/replay/GameState.h"
#include "ember/replay/ReplaySession.h"
#include "support/Executable.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path kContent = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
// Four seconds at 60 frames a second. A recording and its playback both run this loop, so they
// cover the same number of frames.
constexpr int kFrames = 240;

using Script = std::function<void(int frame, ember::ScriptedInput& input)>;

// The game scene as the executable loads it, stepped at 60 fps; `script` (when given) touches the screen.
uint64_t Play(ember::ReplaySession& session, const Script& script) {
    ember::World world;
    ember::ContentLoader::LoadProjectSettings(kContent);
    ember::ContentLoader::RegisterScenes(kContent);
    ember::SceneManager::LoadScene("Game");
    // Without a script no scripted source is installed, and the touches of a playback have to come
    // from the session.
    ember::ScriptedInput* input = script ? &ember::Input::UseSource<ember::ScriptedInput>() : nullptr;
    for (int frame = 0; frame < kFrames; ++frame) {
        // The script touches the screen before BeginFrame, so its input is in place when the
        // session begins the frame. The world steps by the time BeginFrame returns rather than by
        // 1/60 directly, which lets a playback supply the recorded times.
        if (input) script(frame, *input);
        world.Step(session.BeginFrame(1.0 / 60));
        session.EndFrame();
    }
    return ember::GameState::Hash(world);
}

// Taps each upgrade button once, a few frames apart.
void TapUpgrades(int frame, ember::ScriptedInput& input) {
    const std::array<float, 3> xs = {240, 540, 840};
    // Frame 20 gives step 1 and presses at x 240, frame 40 at 540 and frame 60 at 840, with the
    // releases at 22, 42 and 62.
    const int step = frame / 20;
    // Step 0 would index before the start of xs and step 4 past its end, so both are turned away
    // here.
    if (frame < 20 || step > 3) return;
    if (frame % 20 == 0) input.Press(0, {xs[static_cast<size_t>(step - 1)], 335});
    if (frame % 20 == 2) input.Release(0);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The process id keeps test processes running at the same time apart, and the name keeps the files
// within one process apart. Nothing is created here.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("meltfire-replay-" + name + "-" + std::to_string(::getpid()));
}

using testing_support::Meltfire;

} // namespace

TEST(RecordedRun, TouchesReplayToTheSameStateHereAndInTheExecutable) {
    const auto file = TempFile("taps");
    testing_support::FreshProcess process(11);
    // Set before the session starts, so the money is part of the state the recording begins from.
    ember::Prefs::SetFloat("Player Currency", 5000);
    ember::ReplaySession recording(file, 11, 0, ember::ContentDigest::Of(kContent));
    const uint64_t recorded = Play(recording, TapUpgrades);
    // The default of -1 tells an upgrade that was never stored from one stored at level 0.
    for (const char* upgrade : {"MachineLevel", "FireDamage", "StageTime"})
        EXPECT_EQ(ember::Prefs::GetInt(upgrade, -1), 1) << upgrade << ": each tap buys one level";
    recording.Finish(recorded);

    // The playback starts on an empty store, and neither the money nor the seed is set again here,
    // so the states can agree only if the recording brings both along.
    ember::Prefs::OpenInMemory();
    ember::ReplaySession playback(ember::Replay::Read(file, ember::ContentDigest::Of(kContent)));
    EXPECT_EQ(Play(playback, nullptr), recorded);
    EXPECT_TRUE(playback.Finish(recorded));

    const auto [code, output] = Meltfire("--headless --replay " + file.string());
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("state " + ember::StateHash::Hex(recorded) + ")"), std::string::npos) << output;
    std::filesystem::remove(file);
}

TEST(RecordedRun, TheEndStateFollowsTheSeedAndTheInput) {
    const auto data = TempFile("seed-data");
    const auto state = [&](const std::string& args) {
        const auto [code, output] = Meltfire("--headless --frames 120 --data-dir " + data.string() + " " + args);
        EXPECT_EQ(code, 0) << output;
        // The marker ", state " is 8 characters and the hash 16 hex digits, which makes 24.
        // Without the marker the whole output is returned, so the size check below fails and
        // prints it.
        const size_t at = output.find(", state ");
        return at == std::string::npos ? output : output.substr(at, 24);
    };
    const std::string first = state("--seed 5");
    EXPECT_EQ(first.size(), 24u) << first;
    EXPECT_EQ(state("--seed 5"), first);
    EXPECT_NE(state("--seed 6"), first);
    std::filesystem::remove_all(data);

    testing_support::FreshProcess process(5);
    ember::ReplaySession idle(TempFile("idle"), 5, 0, 0);
    const uint64_t untouched = Play(idle, nullptr);
    ember::Prefs::OpenInMemory();
    ember::Prefs::SetFloat("Player Currency", 5000);
    // The idle run shares this process's random generator, so it is put back to seed 5 for both
    // runs to start from the same numbers.
    ember::Random::InitState(5);
    ember::ReplaySession tapped(TempFile("tapped"), 5, 0, 0);
    EXPECT_NE(Play(tapped, TapUpgrades), untouched);
}

TEST(RecordedRun, ADamagedForeignOrDivergentReplayIsRefused) {
    const auto file = TempFile("source");
    const auto data = TempFile("refused-data");
    const auto recorded =
        Meltfire("--headless --frames 30 --seed 3 --record " + file.string() + " --data-dir " + data.string());
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const std::string good = ember::Replay::Parse(ReadText(file), "x").Text();

    // Each edit works on a fresh copy of the good replay, and Text writes it out again with a
    // checksum that fits. The damage therefore gets past the checksum and has to be caught by a
    // later check.
    const auto edited = [&](const std::function<void(ember::Replay&)>& edit) {
        ember::Replay r = ember::Replay::Parse(good, "x");
        edit(r);
        return r.Text();
    };
    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* says;
    };
    std::string flipped = good;
    // Changed in the raw text, so the old checksum stays and no longer fits. The offset of 5 skips
    // "seed " and lands on the digit.
    flipped[flipped.find("seed 3") + 5] = '4';
    // Code 2 means the replay was refused before playing; code 1 means it played to its end and
    // reached another state than the one recorded. Flipping the lowest bit of a hash is enough to
    // make it differ.
    const Case cases[] = {
        {"flipped", flipped, 2, "is damaged: its checksum does not match"},
        {"cut", good.substr(0, good.size() / 2), 2, "is cut short"},
        {"not-a-replay", "PNG\n", 2, "is not a replay of this game"},
        {"bad-line", edited([](ember::Replay& r) { r.times[0].seconds = -1; }), 2, "is damaged: line 5: "},
        {"foreign", edited([](ember::Replay& r) { r.content ^= 1; }), 2, "was recorded on other content"},
        {"divergent", edited([](ember::Replay& r) { r.state ^= 1; }), 1, "the recording ended in"},
    };
    for (const Case& c : cases) {
        const auto bad = TempFile(c.name);
        std::ofstream(bad, std::ios::binary) << c.text;
        const auto [code, output] = Meltfire("--headless --replay " + bad.string());
        EXPECT_EQ(code, c.code) << c.name << ": " << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << c.name << ": " << output;
        // A refusal must be a single line, with no other output around it; a divergent run does
        // play, so its output is not held to that.
        if (c.code == 2) {
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << c.name << ": " << output;
        }
        std::filesystem::remove(bad);
    }
    std::filesystem::remove(file);
    std::filesystem::remove_all(data);
}
