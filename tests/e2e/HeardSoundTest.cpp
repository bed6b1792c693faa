// The sound a player hears, recorded: the built-in player plays the first level headless on SDL's disk driver, the
// mix it wrote is read back, and each sound is looked for where the frame that played it began; then the settings'
// sound switch turns and what follows is silence. The mixer keeps step with the frames, so a second run writes the
// same samples whatever the machine's speed.
#include "ember/audio/AudioListener.h"
#include "ember/audio/AudioOutput.h"
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/RectTransform.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelWatch.h"
#include "game/flow/GameManager.h"
#include "support/Executable.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 60;
// The mixer's rate and buffer; the game's sounds are written at half the rate, mono.
constexpr int kRate = 44100;
constexpr int kBuffer = 1024;
constexpr int kClipRate = kRate / 2;
constexpr int kFinger = 7;

// A play the game heard: its clip, how loud, and the world's clock when the frame that played it began.
struct Play {
    std::string clip;
    float volume;
    double at;
};

struct Recording {
    std::vector<Play> plays;
    // When the frame began in which the boss fight had started.
    double fightAt = -1;
    double mutedAt = -1;
    std::vector<int16_t> mix; // stereo, interleaved
};

// The mix's left channel at the clips' rate, each pair of samples averaged.
std::vector<float> Left(const std::vector<int16_t>& mix) {
    std::vector<float> left(mix.size() / 4);
    for (size_t i = 0; i < left.size(); ++i) left[i] = (mix[4 * i] + mix[4 * i + 2]) / 2.0f;
    return left;
}

// A sound of the game's content: 16-bit mono PCM after a plain 44-byte header.
std::vector<float> Clip(const std::string& name) {
    std::ifstream in(fs::path(MELTFIRE_SOURCE_DIR) / "content" / "sounds" / (name + ".wav"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples;
    for (size_t i = 44; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (bytes[i + 1] << 8)));
    return samples;
}

// How loud the clip sounds in the mix from `at` on: the least-squares gain of the whole clip, so what else sounds
// meanwhile mostly cancels out.
double Gain(const std::vector<float>& mix, const std::vector<float>& clip, long at) {
    if (at < 0 || at + static_cast<long>(clip.size()) > static_cast<long>(mix.size())) return 0;
    double both = 0, energy = 0;
    for (size_t i = 0; i < clip.size(); ++i) {
        both += mix[at + i] * clip[i];
        energy += clip[i] * clip[i];
    }
    return energy > 0 ? both / energy : 0;
}

// The loudest the clip sounds from `from` to `to`, and where.
std::pair<double, long> Best(const std::vector<float>& mix, const std::vector<float>& clip, long from, long to) {
    std::pair<double, long> best{-1, from};
    for (long at = from; at <= to; ++at) best = std::max(best, {Gain(mix, clip, at), at});
    return best;
}

// The device writes whole buffers of silence until the recording's lock takes hold, for as long as that takes;
// the first sound starts in the buffer its frame began in, counted from there. Samples at the clips' rate.
long Lead(const Recording& recording, const std::vector<float>& mix) {
    const long sounding = std::find_if(mix.begin(), mix.end(), [](float s) { return s != 0; }) - mix.begin();
    const long buffer = kBuffer / 2;
    const auto opening = static_cast<long>(std::ceil(recording.plays.front().at * kRate / kBuffer));
    return sounding / buffer * buffer - opening * buffer;
}

class HeardSoundTest : public ::testing::Test {
protected:
    // Level 1 played to its end screen, then the menu opened and the sound switched off, then three more seconds.
    static Recording Record(const fs::path& file) {
        // The recording sets the disk driver's delay itself.
        const testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "disk"), into("SDL_DISKAUDIOFILE", file.c_str()),
            delay("SDL_DISKAUDIODELAY", nullptr);
        Recording recording;
        {
            testing_support::TestWorld world{3};
            const fs::path content = fs::path(MELTFIRE_SOURCE_DIR) / "content";
            ember::ContentLoader::LoadProjectSettings(content);
            ember::ContentLoader::RegisterScenes(content);
            ember::SceneManager::LoadScene("Game");
            // Opened before the first frame, so the recording starts with the clock.
            const ember::AudioOutput& output = ember::AudioOutput::Current();
            EXPECT_TRUE(output.deviceOpen());
            ember::ScriptedInput& input = ember::Input::UseSource<ember::ScriptedInput>();
            AutoPlayer player(input, 1.0f, 3);
            LevelWatch watch;
            size_t seen = 0;
            const auto step = [&] {
                const double began = ember::Time::realtimeSinceStartupAsDouble();
                world.Step(kFrame);
                for (; seen < output.plays().size(); ++seen)
                    if (output.plays()[seen].heard)
                        recording.plays.push_back({output.plays()[seen].clip, output.plays()[seen].volume, began});
                if (recording.fightAt < 0 &&
                    Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::End)
                    recording.fightAt = began;
                if (recording.mutedAt < 0 && !ember::AudioListener::anyListening()) recording.mutedAt = began;
            };
            const auto tap = [&](const std::string& button) {
                const ember::GameObject* object = nullptr;
                world.ForEachObject([&](ember::GameObject& go) {
                    if (go.name() == button && go.activeInHierarchy()) object = &go;
                });
                if (!object) return ADD_FAILURE() << "no " << button << " on screen";
                input.Press(kFinger, object->GetComponent<ember::RectTransform>()->screenRect().center());
                step();
                input.Release(kFinger);
                step();
            };
            bool ended = false;
            for (int frame = 0; frame < 60 * 120 && !ended; ++frame) {
                step();
                ended = watch.AfterFrame().has_value();
                if (!ended) player.Act();
            }
            EXPECT_TRUE(ended) << "level 1 ended within two minutes";
            tap("Menu Button");
            for (int frame = 0; frame < 60; ++frame) step();
            tap("Sound Button");
            for (int frame = 0; frame < 3 * 60; ++frame) step();
        }
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        recording.mix.resize(bytes.size() / 2);
        std::copy(bytes.begin(), bytes.begin() + static_cast<long>(recording.mix.size() * 2),
                  reinterpret_cast<char*>(recording.mix.data()));
        return recording;
    }

    static void SetUpTestSuite() {
        const fs::path dir = testing_support::TempDir("heard");
        fs::create_directories(dir);
        first = new Recording(Record(dir / "first.raw"));
        second = new Recording(Record(dir / "second.raw"));
        fs::remove_all(dir);
    }
    static void TearDownTestSuite() {
        delete first;
        delete second;
    }

    static inline Recording* first = nullptr;
    static inline Recording* second = nullptr;
};

TEST_F(HeardSoundTest, EachSoundIsInTheMixWhereItsFrameBegan) {
    ASSERT_FALSE(first->plays.empty());
    const std::vector<float> mix = Left(first->mix);
    const long lead = Lead(*first, mix);
    ASSERT_GE(lead, 0);
    // The loops swell, fade and are cut off by their next round, so only the sounds of single events are weighed.
    std::map<std::string, std::vector<float>> clips;
    for (const char* clip : {"melt", "shot", "hit", "coin", "win", "lose"}) clips[clip] = Clip(clip);
    std::map<std::string, int> played;
    for (const Play& play : first->plays) {
        if (!clips.count(play.clip)) continue;
        ++played[play.clip];
        // The mixer takes a play up with its next buffer: somewhere in the one after the frame's start. Other
        // sounds at the same time, or the next shot cutting this one short, take some of its weight.
        const long at = lead + std::lround(play.at * kClipRate);
        const auto [gain, where] = Best(mix, clips[play.clip], at, at + kBuffer / 2);
        EXPECT_GT(gain, play.volume / 2) << play.clip << " at " << play.at << " s, loudest " << where - at
                                         << " samples on; played at " << play.volume;
    }
    for (const char* clip : {"melt", "shot", "hit", "coin", "win"}) EXPECT_GT(played[clip], 0) << clip;
}

// The thumb on the stick in the melting phase is a finger down too, and the gun's aim may rest on an enemy then.
TEST_F(HeardSoundTest, TheGunSpinsUpOnlyInTheFight) {
    ASSERT_GT(first->fightAt, 0);
    int inFight = 0;
    for (const Play& play : first->plays) {
        if (play.clip != "spin_up") continue;
        EXPECT_GE(play.at, first->fightAt) << "spin-up heard in the melting phase, at " << play.at << " s";
        inFight += play.at >= first->fightAt;
    }
    EXPECT_GT(inFight, 0);
}

TEST_F(HeardSoundTest, AfterTheSoundIsSwitchedOffTheMixIsSilent) {
    ASSERT_GT(first->mutedAt, 0);
    const std::vector<float> mix = Left(first->mix);
    const long from = Lead(*first, mix) + std::lround(first->mutedAt * kClipRate) + kBuffer / 2;
    ASSERT_LT(from, static_cast<long>(mix.size()));
    const long before = std::count_if(mix.begin(), mix.begin() + from, [](float s) { return s != 0; });
    const long after = std::count_if(mix.begin() + from, mix.end(), [](float s) { return s != 0; });
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, 0) << "the music plays on unheard";
}

TEST_F(HeardSoundTest, ASecondRunWritesTheSameSamples) {
    const auto sounding = [](const std::vector<int16_t>& mix) {
        const auto first = std::find_if(mix.begin(), mix.end(), [](int16_t s) { return s != 0; });
        const auto last = std::find_if(mix.rbegin(), mix.rend(), [](int16_t s) { return s != 0; }).base();
        return std::vector<int16_t>(first, std::max(first, last));
    };
    const std::vector<int16_t> a = sounding(first->mix), b = sounding(second->mix);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b) << "the same sound, sample for sample";
}

} // namespace
