// Sources play their clip through the world's audio output: every play is recorded with whether a listener
// heard it, a play restarts the source, and a clip runs for its length over the pitch. Windowed runs open the
// mixer (the dummy driver here); a device that will not open is one warning and silence.
#include "AudioContent.h"

#include "ember/audio/AudioListener.h"
#include "ember/audio/AudioOutput.h"
#include "ember/audio/AudioSource.h"
#include "ember/core/Application.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using audio_test::AudioContent;
using ember::AudioPlay;
using testing_support::ScopedEnv;

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
protected:
    // 0.25 s is 15 frames of kFrame, which the frame counts in the tests are chosen around.
    void SetUp() override { content.AddClip("tone", 0.25f); }
    ember::AudioSource& NewSource(ember::AudioClip& clip) {
        auto& source = world.CreateGameObject("Speaker").AddComponent<ember::AudioSource>();
        source.SetClip(&clip);
        return source;
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // The world's output keeps one record per play, oldest first, across all sources.
    static const std::vector<AudioPlay>& Plays() { return ember::AudioOutput::Current().plays(); }

    testing_support::TestWorld world;
    AudioContent content{"source"};
};

TEST_F(AudioSourceTest, PlaysAreHeardOnlyThroughAnEnabledListenerOnAnActiveObject) {
    ember::AudioSource& source = NewSource(content.Load<ember::AudioClip>("assets/audio/tone"));
    source.SetVolume(0.5f);
    source.SetPitch(1.5f);
    // No listener exists yet: the play is recorded but not heard.
    source.Play();

    ember::GameObject& camera = world.CreateGameObject("Main Camera");
    auto& listener = camera.AddComponent<ember::AudioListener>();
    source.Play();
    listener.SetEnabled(false);
    source.Play();
    listener.SetEnabled(true);
    camera.SetActive(false);
    source.Play();
    camera.SetActive(true);
    source.Play();

    // Each record is clip name, volume, pitch and whether it was heard. The five plays met no
    // listener, an enabled one, a disabled one, one on an inactive object, and one working again.
    EXPECT_EQ(Plays(), (std::vector<AudioPlay>{{"tone", 0.5f, 1.5f, false},
                                               {"tone", 0.5f, 1.5f, true},
                                               {"tone", 0.5f, 1.5f, false},
                                               {"tone", 0.5f, 1.5f, false},
                                               {"tone", 0.5f, 1.5f, true}}));
    // Two plays count as heard although no device is open, so that flag depends on the listener
    // and not on the hardware.
    EXPECT_FALSE(ember::AudioOutput::Current().deviceOpen());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipWhichRunsForItsLengthOverThePitch) {
    ember::AudioSource& source = NewSource(content.Load<ember::AudioClip>("assets/audio/tone"));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    Step(12); // 0.2 s of the 0.25 s clip
    EXPECT_TRUE(source.isPlaying());
    source.Play();
    Step(12); // past the first play's end: the restart runs on
    EXPECT_TRUE(source.isPlaying());
    // 16 frames since the restart, about 0.267 s, is past the 0.25 s length.
    Step(4);
    EXPECT_FALSE(source.isPlaying());

    // At pitch 2 the clip lasts 0.125 s, or 7.5 frames: still playing after 6, over after 8.
    source.SetPitch(2);
    source.Play();
    Step(6);
    EXPECT_TRUE(source.isPlaying());
    Step(2);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Four calls to Play, restarts included; Stop leaves no record.
    EXPECT_EQ(Plays().size(), 4u);
}

TEST_F(AudioSourceTest, AClipOfUnknownLengthPlaysUntilStoppedAndNoClipOnlyStops) {
    // This clip names no sound file, so there is no length to count down.
    ember::AudioSource& source = NewSource(world.CreateAsset<ember::AudioClip>("made in code"));
    source.Play();
    // 10 s of frames; only Stop, or a Play without a clip, would end it.
    Step(600);
    EXPECT_TRUE(source.isPlaying());

    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Play without a clip stops the source but is not recorded, so only the first play counts.
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(AudioSourceTest, ALongSessionKeepsOnlyTheLatestPlays) {
    ember::AudioSource& source = NewSource(content.Load<ember::AudioClip>("assets/audio/tone"));
    // Far more plays than are kept, and not a whole multiple, so the check does not depend on
    // where the trimming happens to fall.
    constexpr int kPlays = 5 * static_cast<int>(ember::AudioOutput::kKeptPlays) + 7;
    for (int i = 1; i <= kPlays; ++i) {
        // The volume doubles as a serial number: play i gets i / kPlays, and the last one gets
        // exactly 1.
        source.SetVolume(static_cast<float>(i) / kPlays);
        source.Play();
    }
    ASSERT_LE(Plays().size(), ember::AudioOutput::kKeptPlays);
    // How many remain may vary between half the limit and the limit, so old records can be dropped
    // in blocks instead of one per play.
    ASSERT_GE(Plays().size(), ember::AudioOutput::kKeptPlays / 2);
    // The newest last, each one the play after the one before it.
    EXPECT_EQ(Plays().back().volume, 1.0f);
    // Turns the volume back into the play's number; rounding absorbs the float error of the
    // division.
    const auto number = [](const AudioPlay& play) { return std::lround(play.volume * kPlays); };
    for (size_t i = 1; i < Plays().size(); ++i) ASSERT_EQ(number(Plays()[i]), number(Plays()[i - 1]) + 1) << i;
}

// A windowed run's sound, on SDL's own drivers.
class WindowedAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ember::Application::SetHeadless(false); }
    std::vector<std::string> Warnings() const { return world.log.Messages(ember::LogType::Warning); }
    testing_support::TestWorld world;
};

TEST_F(WindowedAudioTest, HeardPlaysSoundOnTheMixerAndARestartCutsTheFirstOff) {
    // Set before the first Play, because SDL reads the variable when it opens audio. The dummy
    // driver needs no sound hardware.
    testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioContent content("windowed");
    // The world is never stepped here, and 2 s leaves the clip plenty of time to be still sounding
    // at every check.
    content.AddClip("long", 2.f);
    auto& source = world.CreateGameObject("Speaker").AddComponent<ember::AudioSource>();
    source.SetClip(&content.Load<ember::AudioClip>("assets/audio/long"));
    ember::AudioListener& listener = world.CreateGameObject("Main Camera").AddComponent<ember::AudioListener>();

    source.Play();
    ASSERT_TRUE(ember::AudioOutput::Current().deviceOpen()) << testing::PrintToString(Warnings());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.clip()->length(), 2.f, 0.01f); // from the decoded samples
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // With -1 this counts the busy channels of the whole mixer. One, not two, shows that the
    // restart cut the first play off.
    EXPECT_EQ(Mix_Playing(-1), 1);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    // Switching the listener off mutes what is sounding; plays while it is off never reach the mixer.
    source.Play();
    listener.SetEnabled(false);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
    // The channel goes on at volume 0, so switching the listener back on would let the clip be
    // heard from where it had got to.
    EXPECT_EQ(Mix_Playing(-1), 1);
    source.Stop();
    source.Play();
    // The source still counts the clip as playing although the mixer has nothing to play, so game
    // code that waits on isPlaying works the same without a listener.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    listener.SetEnabled(true);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    EXPECT_EQ(Warnings(), std::vector<std::string>{});
}

TEST_F(WindowedAudioTest, ADeviceThatWillNotOpenIsOneWarningAndSilence) {
    testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    world.CreateGameObject("Main Camera").AddComponent<ember::AudioListener>();
    auto& source = world.CreateGameObject("Speaker").AddComponent<ember::AudioSource>();
    source.SetClip(&world.CreateAsset<ember::AudioClip>("beep"));
    source.Play();
    // The second play must not warn again about the device that failed on the first.
    source.Play();
    EXPECT_FALSE(ember::AudioOutput::Current().deviceOpen());
    EXPECT_EQ(ember::AudioOutput::Current().plays().size(), 2u);
    // Plays are recorded and the source reports playing as usual; only the sound is missing.
    EXPECT_TRUE(source.isPlaying());
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("No sound device"), std::string::npos) << warnings[0];
}

} // namespace
