// Audio events loaded from content play on the source they are handed: the simple kind with its fixed clip,
// volume and pitch, the random kind with a clip, volume and pitch drawn from the shared generator in that order.
#include "ember/audio/AudioContent.h"
#include "ember/audio/AudioOutput.h"
#include "ember/audio/AudioSource.h"
#include "ember/core/GameObject.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "game/framework/audio/RandomAudioEvent.h"
#include "game/framework/audio/SimpleAudioEvent.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Writes audio events as content, loads them by name and plays them on one source, then checks
// both the source's own values and the list of plays the audio output has recorded. The list shows
// how often something was really played, and the source shows what was set even when nothing was.
// The random kind draws from the shared generator, so tests that depend on its state seed it
// themselves.
class AudioEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* clip : {"a", "b", "c"}) content.AddClip(clip, 0.25f);
        content.Write(
            "assets/events/simple.json",
            R"({"type": "SimpleAudioEvent", "Clip": {"asset": "assets/audio/a"}, "Volume": 0.8, "Pitch": 1.2})");
        // Has a volume and a pitch but no clip, so a test can tell whether those are applied
        // without one.
        content.Write("assets/events/silent.json", R"({"type": "SimpleAudioEvent", "Volume": 0.8, "Pitch": 1.2})");
        // Both ranges have equal ends, which leaves a draw no room: volume is 0.5 and pitch 1.25
        // each time.
        content.Write("assets/events/one.json", R"({"type": "RandomAudioEvent", "Clips": [{"asset": "assets/audio/b"}],
            "Volume": {"minValue": 0.5, "maxValue": 0.5}, "Pitch": {"minValue": 1.25, "maxValue": 1.25}})");
        content.Write("assets/events/three.json", R"({"type": "RandomAudioEvent",
            "Clips": [{"asset": "assets/audio/a"}, {"asset": "assets/audio/b"}, {"asset": "assets/audio/c"}],
            "Volume": {"minValue": 0.2, "maxValue": 0.9}, "Pitch": {"minValue": 0.5, "maxValue": 1.5}})");
        // The ranges are real ones although there are no clips, so needless draws would move the
        // generator on.
        content.Write("assets/events/empty.json", R"({"type": "RandomAudioEvent", "Clips": [],
            "Volume": {"minValue": 0.2, "maxValue": 0.9}, "Pitch": {"minValue": 0.5, "maxValue": 1.5}})");
        source = &world.CreateGameObject("Speaker").AddComponent<ember::AudioSource>();
    }
    // Returns the base type unless told otherwise, so the tests play both kinds through the same
    // `AudioEvent` interface.
    template <class T = AudioEvent> T& Event(const std::string& name) {
        return content.Load<T>("assets/events/" + name);
    }
    ember::AudioClip& Clip(const std::string& name) { return content.Load<ember::AudioClip>("assets/audio/" + name); }
    static const std::vector<ember::AudioPlay>& Plays() { return ember::AudioOutput::Current().plays(); }

    testing_support::TestWorld world{7};
    audio_test::AudioContent content{"events"};
    ember::AudioSource* source = nullptr;
};

TEST_F(AudioEventTest, SimpleEventSetsClipVolumeAndPitchThenPlays) {
    Event("simple").Play(source);
    EXPECT_EQ(source->clip(), &Clip("a"));
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Plays(), (std::vector<ember::AudioPlay>{{"a", 0.8f, 1.2f, false}}));
}

TEST_F(AudioEventTest, SimpleEventWithoutAClipLeavesTheSourceUntouched) {
    // These values differ from the event's 0.8 and 1.2, so even a partial write to the source
    // would be seen.
    source->SetClip(&Clip("b"));
    source->SetVolume(0.3f);
    source->SetPitch(0.7f);
    Event("silent").Play(source);
    EXPECT_EQ(source->clip(), &Clip("b"));
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.7f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Plays().empty());

    // A clip that has gone counts as none.
    auto& gone = world.CreateAsset<ember::AudioClip>("gone");
    auto& simple = world.CreateAsset<SimpleAudioEvent>("made in code");
    testing_support::SetField(simple, "Clip", ember::Ref<ember::AudioClip>(gone));
    // The event's field was set while the clip existed and still refers to it, which is a
    // different case from a field never filled in.
    world.DestroyImmediate(gone);
    simple.Play(source);
    EXPECT_EQ(source->clip(), &Clip("b"));
}

TEST_F(AudioEventTest, RandomEventWithOneClipAndFixedRangesAlwaysPlaysTheSame) {
    AudioEvent& one = Event("one");
    for (int i = 0; i < 20; ++i) one.Play(source);
    ASSERT_EQ(Plays().size(), 20u);
    for (const ember::AudioPlay& play : Plays()) EXPECT_EQ(play, (ember::AudioPlay{"b", 0.5f, 1.25f, false}));
}

TEST_F(AudioEventTest, RandomEventChoosesEveryClipAndDrawsWithinItsRanges) {
    AudioEvent& three = Event("three");
    std::map<std::string, int> chosen;
    // With three clips, 300 plays give about 100 each. Asking for more than 50 leaves wide room
    // for chance, yet fails if a clip is left out or rarely chosen.
    for (int i = 0; i < 300; ++i) {
        three.Play(source);
        EXPECT_TRUE(source->isPlaying());
        ++chosen[source->clip()->name()];
        EXPECT_GE(source->volume(), 0.2f);
        EXPECT_LE(source->volume(), 0.9f);
        EXPECT_GE(source->pitch(), 0.5f);
        EXPECT_LE(source->pitch(), 1.5f);
    }
    EXPECT_EQ(chosen.size(), 3u);
    for (const auto& [clip, count] : chosen) EXPECT_GT(count, 50) << clip;
}

TEST_F(AudioEventTest, RandomEventDrawsClipThenVolumeThenPitch) {
    AudioEvent& three = Event("three");
    const char* names[] = {"a", "b", "c"};
    // The same seed is set twice: once to work out the expected plays by hand, once for the event
    // itself. They agree only if the event makes the same draws in the same order, and a single
    // extra draw would shift all the plays after it.
    ember::Random::InitState(99);
    std::vector<ember::AudioPlay> expected;
    for (int i = 0; i < 5; ++i) {
        // The whole-number range leaves out its upper end, so 0 to 3 gives the indices 0, 1 and 2
        // of `names`.
        const int clip = ember::Random::Range(0, 3);
        const float volume = ember::Random::Range(0.2f, 0.9f);
        const float pitch = ember::Random::Range(0.5f, 1.5f);
        expected.push_back({names[clip], volume, pitch, false});
    }
    ember::Random::InitState(99);
    for (int i = 0; i < 5; ++i) three.Play(source);
    EXPECT_EQ(Plays(), expected);
}

TEST_F(AudioEventTest, RandomEventWithNoClipsPlaysAndDrawsNothing) {
    ember::Random::InitState(5);
    // Remembers the first number after the seed. With the seed set again, getting the same number
    // after the plays shows that they drew nothing.
    const uint32_t next = ember::Random::NextUInt();
    ember::Random::InitState(5);
    source->SetVolume(0.3f);
    Event("empty").Play(source);
    // An empty clip list ends the play before the source is used, so a null source does not matter
    // here.
    Event("empty").Play(nullptr);
    EXPECT_EQ(ember::Random::NextUInt(), next);
    EXPECT_EQ(source->clip(), nullptr);
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
    EXPECT_TRUE(Plays().empty());

    // Unedited, an asset has no clips and both ranges at 0 to 0.
    auto& unedited = world.CreateAsset<RandomAudioEvent>("unedited");
    EXPECT_TRUE(testing_support::Field<std::vector<ember::Ref<ember::AudioClip>>>(unedited, "Clips").empty());
    for (const char* range : {"Volume", "Pitch"}) {
        const RangedFloat& r = testing_support::Field<RangedFloat>(unedited, range);
        EXPECT_EQ(r.minValue, 0.f);
        EXPECT_EQ(r.maxValue, 0.f);
    }
    // These are the limits declared for the pitch range, apart from its starting value of 0 to 0.
    EXPECT_EQ(RandomAudioEvent::PitchRange.Min(), 0.f);
    EXPECT_EQ(RandomAudioEvent::PitchRange.Max(), 2.f);
}

TEST_F(AudioEventTest, AMissingSourceIsANullReferenceAlsoWhenCalledByName) {
    for (const char* name : {"simple", "three"}) {
        AudioEvent& event = Event(name);
        EXPECT_THROW(event.Play(nullptr), ember::NullReferenceError) << name;
        const ember::MethodInfo* play = event.GetType().FindMethod("Play");
        ASSERT_NE(play, nullptr);
        // An empty argument reaches `Play` as a null source, so calling by name fails just as the
        // direct call does.
        EXPECT_THROW(play->invoke(event, ember::MethodArg{}), ember::NullReferenceError) << name;
        // The source is passed as a plain `Object` pointer, and the call made by name has to turn
        // it back into an audio source.
        play->invoke(event, ember::MethodArg{static_cast<ember::Object*>(source)});
        EXPECT_TRUE(source->isPlaying()) << name;
    }
    // The missing clip is noticed before the source is touched, so null is accepted.
    EXPECT_NO_THROW(Event("silent").Play(nullptr));
    // One play for each of the two events: the calls that threw recorded nothing.
    EXPECT_EQ(Plays().size(), 2u);
}

} // namespace
