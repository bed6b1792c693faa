// Clips load from content as assets naming their sound file, know a WAV's length without decoding, and content
// that names no usable sound file fails to load with a located error.
#include "AudioContent.h"

#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using audio_test::AudioContent;

TEST(AudioClipTest, LoadsFromContentWithItsNameAndLength) {
    testing_support::TestWorld world;
    AudioContent content("clip");
    content.AddClip("tone", 0.25f);
    content.Write("assets/audio/named.json", R"({"type": "AudioClip", "name": "Beep", "file": "audio/tone.wav"})");

    ember::AudioClip& tone = content.Load<ember::AudioClip>("assets/audio/tone");
    EXPECT_EQ(tone.name(), "tone");
    EXPECT_EQ(tone.file(), "audio/tone.wav");
    EXPECT_FLOAT_EQ(tone.length(), 0.25f);
    EXPECT_EQ(content.Load<ember::AudioClip>("assets/audio/named").name(), "Beep");
}

TEST(AudioClipTest, ContentMustNameASoundFileOfTheTree) {
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {R"("audio/absent.wav")", "no sound file \"audio/absent.wav\""},
        {R"("audio/tone.mp3")", "expected a .wav or .ogg file"},
        {R"("../outside.wav")", "expected a .wav or .ogg file"},
        {R"("/etc/outside.wav")", "expected a .wav or .ogg file"},
        {R"(7)", "expected a text"},
        {R"("audio/linked.wav")", "the sound file is a link that leads out of the content folder"},
        {R"("audio/folder.wav")", "the sound file is a folder, not a file"},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        AudioContent content("bad");
        content.WriteWav("audio/tone.mp3", 0.1f);
        std::filesystem::create_symlink("/dev/zero", content.root() / "audio/linked.wav");
        std::filesystem::create_directory(content.root() / "audio/folder.wav");
        content.Write("assets/audio/bad.json", std::string(R"({"type": "AudioClip", "file": )") + c.file + "}");
        ember::ContentLoader loader(content.root());
        loader.LoadAsset("assets/audio/bad");
        ASSERT_FALSE(loader.errors().empty()) << c.file;
        const std::string& first = loader.errors()[0];
        EXPECT_NE(first.find("assets/audio/bad.json"), std::string::npos) << first;
        EXPECT_NE(first.find("file"), std::string::npos) << first;
        EXPECT_NE(first.find(c.expected), std::string::npos) << first;
    }
}

TEST(AudioClipTest, LengthIsUnknownForFilesItCannotReadCheaply) {
    for (const char* file : {"audio/music.ogg", "audio/torn.wav"}) {
        testing_support::TestWorld world;
        AudioContent content("unknown");
        content.Write("audio/music.ogg", "OggS, not decoded headless");
        content.Write("audio/torn.wav", std::string("RIFF\x10\0\0\0WAVEfmt ", 16));
        content.Write("assets/c.json", std::string(R"({"type": "AudioClip", "file": ")") + file + "\"}");
        EXPECT_FLOAT_EQ(content.Load<ember::AudioClip>("assets/c").length(), 0.f) << file;
    }
}

} // namespace
