// Clips load from content as assets naming their sound file, decoded once on load without a device so that their
// length is known, and content that names no sound file that plays fails to load with a located error.
#include "AudioContent.h"

#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace {

using audio_test::AudioContent;

TEST(AudioClipTest, LoadsFromContentWithItsNameAndLength) {
    testing_support::TestWorld world;
    AudioContent content("clip");
    content.AddClip("tone", 0.25f);
    // The asset file is named.json, but its "name" entry wins; tone.json has none and is called
    // after its file.
    content.Write("assets/audio/named.json", R"({"type": "AudioClip", "name": "Beep", "file": "audio/tone.wav"})");

    ember::AudioClip& tone = content.Load<ember::AudioClip>("assets/audio/tone");
    EXPECT_EQ(tone.name(), "tone");
    EXPECT_EQ(tone.file(), "audio/tone.wav");
    EXPECT_FLOAT_EQ(tone.length(), 0.25f);
    EXPECT_EQ(content.Load<ember::AudioClip>("assets/audio/named").name(), "Beep");
}

TEST(AudioClipTest, ContentMustNameASoundFileOfTheTree) {
    // `file` is the raw JSON value with its own quotes, so a case can also give something that is
    // not a text, such as 7.
    struct Case {
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {R"("audio/absent.wav")", "no sound file \"audio/absent.wav\""},
        {R"("audio/tone.mp3")", "must name a .wav or .ogg file"},
        {R"("../outside.wav")", "must name a .wav or .ogg file"},
        {R"("/etc/outside.wav")", "must name a .wav or .ogg file"},
        {R"(7)", "expected a text"},
        {R"("audio/linked.wav")", "the sound file is a link that leads out of the content folder"},
        {R"("audio/folder.wav")", "the sound file is a folder, not a file"},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        AudioContent content("bad");
        // This file really exists, so the .mp3 case is refused for its extension and not because
        // the file is absent.
        content.WriteWav("audio/tone.mp3", 0.1f);
        // The link has an accepted extension but leads to a device that never ends, so it has to
        // be refused before its contents are read.
        std::filesystem::create_symlink("/dev/zero", content.root() / "audio/linked.wav");
        std::filesystem::create_directory(content.root() / "audio/folder.wav");
        content.Write("assets/audio/bad.json", std::string(R"({"type": "AudioClip", "file": )") + c.file + "}");
        ember::ContentLoader loader(content.root());
        loader.LoadAsset("assets/audio/bad");
        ASSERT_FALSE(loader.errors().empty()) << c.file;
        // The first error must name the asset file, the field and the reason, so that a content
        // author can find the spot.
        const std::string& first = loader.errors()[0];
        EXPECT_NE(first.find("assets/audio/bad.json"), std::string::npos) << first;
        EXPECT_NE(first.find("file"), std::string::npos) << first;
        EXPECT_NE(first.find(c.expected), std::string::npos) << first;
    }
}

// Read in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Fixture(const char* name) {
    return Bytes(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/ember/audio/fixtures" / name);
}

TEST(AudioClipTest, AnOggIsDecodedOnLoadSoItsLengthIsKnownHeadless) {
    testing_support::TestWorld world;
    AudioContent content("ogg");
    // 0.2 s of a 440 Hz tone, mono at 22050 Hz.
    content.Write("audio/tone.ogg", Fixture("tone.ogg"));
    content.Write("assets/tone.json", R"({"type": "AudioClip", "file": "audio/tone.ogg"})");
    // The length comes from the decoded samples, without a device having been opened.
    EXPECT_NEAR(content.Load<ember::AudioClip>("assets/tone").length(), 0.2f, 1e-6f);
}

// What the device would refuse or play only in part is a content error, found without a device.
TEST(AudioClipTest, SoundsThatWouldNotPlayAreContentErrors) {
    // A fixed seed, so the noise is the same in every run.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string ogg = Fixture("tone.ogg");
    std::string wav;
    {
        AudioContent source("wav-source");
        // 0.1 s at 8000 Hz is 800 frames of 2 bytes, which with the 44-byte header makes 1644
        // bytes. The cases below cut and patch this string.
        source.WriteWav("tone.wav", 0.1f);
        wav = Bytes(source.root() / "tone.wav");
    }
    // Overwrites as many bytes as it puts in, so the length and all later offsets stay as they
    // were. `bytes` is a copy, leaving the good file intact for the next case.
    const auto with = [](std::string bytes, std::size_t at, const std::string& put) {
        return bytes.replace(at, put.size(), put);
    };
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        const char* message;
    };
    // In the WAV written here the encoding is at byte 20, the channel count at 22 and the data
    // chunk at 36. Cutting at 36 therefore leaves no data chunk, cutting at 40 leaves its name
    // without a size, and cutting at half loses samples. Byte 29 of the OGG is where "vorbis"
    // starts: a 28-byte page header, then the packet type byte. Strings holding a zero byte need
    // their length spelled out.
    const Case cases[] = {
        {"an empty WAV", "s.wav", "", "the sound file is empty"},
        {"an empty OGG", "s.ogg", "", "the sound file is empty"},
        {"text", "s.wav", "this is not a sound", "neither a WAV nor an OGG file"},
        {"random bytes", "s.ogg", noise, "neither a WAV nor an OGG file"},
        {"a WAV cut short", "s.wav", wav.substr(0, wav.size() / 2), "the WAV file is cut short"},
        {"a WAV cut in its header", "s.wav", wav.substr(0, 40), "ends inside a chunk header"},
        {"a WAV of an unknown encoding", "s.wav", with(wav, 20, std::string("\x34\x12", 2)), "does not decode"},
        {"a WAV of no channels", "s.wav", with(wav, 22, std::string("\0\0", 2)), "does not decode"},
        {"a WAV without samples", "s.wav", wav.substr(0, 36), "holds no samples"},
        {"an OGG cut short", "s.ogg", ogg.substr(0, ogg.size() - 100), "cut short"},
        {"an OGG cut in its headers", "s.ogg", ogg.substr(0, 200), "cut short"},
        {"an OGG of random pages", "s.ogg", "OggS" + noise, "damaged"},
        {"an OGG whose Vorbis header is broken", "s.ogg", with(ogg, 29, "xorbis"), "does not decode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        AudioContent content("broken");
        content.Write(std::string("audio/") + c.file, c.bytes);
        content.Write("assets/bad.json", std::string(R"({"type": "AudioClip", "file": "audio/)") + c.file + "\"}");
        const std::vector<std::string> errors = content.LoadErrors("assets/bad");
        // Exactly one: a bad sound must not set off further errors about the same asset.
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 matches only at the start, so this demands the full prefix of
        // asset file, asset name, field and sound file.
        EXPECT_EQ(errors[0].rfind(std::string("assets/bad.json: bad: file: \"audio/") + c.file + "\": ", 0), 0u)
            << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    }
}

} // namespace
