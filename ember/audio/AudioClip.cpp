/*
 * Checks that a clip's content names a usable sound file and works out the clip's length. The
 * first call of length() parses the WAV header and keeps the answer, 0 included; AudioOutput may
 * later replace it with the length of the decoded samples through SetDecodedLength.
 */
#include "ember/audio/AudioClip.h"

#include "ember/reflect/ContentFile.h"
#include "ember/reflect/ContentRoot.h"
#include "ember/reflect/ContentRules.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace ember {

namespace {

// Starts from the last byte, the most significant: the bytes 44 AC 00 00 in hex give 0xAC44, or
// 44100. The result has room for four bytes at most.
uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

// Walks the RIFF chunks for the byte rate and the data size; 0 for anything that is not plain WAV.
float WavLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::string(riff.begin(), riff.begin() + 4) != "RIFF" || std::string(riff.begin() + 8, riff.end()) != "WAVE")
        return 0;
    uint32_t byteRate = 0;
    std::array<unsigned char, 8> header{};
    while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        const std::string id(header.begin(), header.begin() + 4);
        const uint32_t size = LittleEndian(header.data() + 4, 4);
        // 176400 bytes at 88200 bytes per second give 2 seconds. A data chunk that comes before
        // any format chunk leaves the rate at 0, and the length is then unknown.
        if (id == "data") return byteRate ? static_cast<float>(static_cast<double>(size) / byteRate) : 0;
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!in.read(reinterpret_cast<char*>(format.data()), format.size())) return 0;
            // In a WAV format chunk the average bytes per second stand at offset 8.
            byteRate = LittleEndian(format.data() + 8, 4);
            // 16 bytes of the chunk are already read, so only its extension and the padding are
            // skipped: a size of 18 skips 2 more.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else {
            // Chunks are padded to an even size.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 0;
}

// The comparison is case-sensitive, so ".WAV" does not pass.
bool HasSoundExtension(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".wav" || ext == ".ogg";
}

} // namespace

EMBER_DEFINE_TYPE(AudioClip)

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Editor("file", &AudioClip::file_);
    ContentRules::Add(type, "file names a .wav or .ogg file inside the content tree",
                      [](const AudioClip& clip, RuleReport& report) {
                          const std::filesystem::path file(clip.file_);
                          // Returns after this failure, so the file check below runs only for a
                          // path that is inside the tree and has a sound extension.
                          if (!HasSoundExtension(file) || !ContentRoot::IsInsideTree(file)) {
                              report.Fail("file", "expected a .wav or .ogg file of the content tree");
                              return;
                          }
                          const std::string problem = ContentFile::Problem(ContentRoot::Get(), clip.file_);
                          if (problem == ContentFile::kMissing)
                              report.Fail("file", "no sound file \"" + clip.file_ + "\"");
                          else if (!problem.empty())
                              report.Fail("file", "the sound file is " + problem);
                      });
}

std::filesystem::path AudioClip::FullPath() const { return ContentRoot::Get() / file_; }

float AudioClip::length() const {
    // An empty optional means not yet measured, while a stored 0 means measured but unknown, so
    // the file is not read again.
    if (!length_) length_ = WavLength(FullPath());
    return *length_;
}

} // namespace ember
