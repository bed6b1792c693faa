/*
 * Describes a sound asset's one field and the rules its file must meet, and works out the sound's
 * length. The content rule and length() both read the bytes through Read and share length_, so
 * whichever decodes first spares the other's later work.
 */
#include "ember/audio/AudioClip.h"

#include "ember/audio/SoundFile.h"
#include "ember/core/ContentRules.h"
#include "ember/reflect/ContentFile.h"
#include "ember/reflect/ContentRoot.h"

#include <stdexcept>

namespace ember {

namespace {

// The match is exact and case-sensitive, so "click.WAV" is refused.
bool HasSoundExtension(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".wav" || ext == ".ogg";
}

} // namespace

EMBER_DEFINE_TYPE(AudioClip)

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    EMBER_FIELD(type, Editor, file_, "the sound file, relative to the content tree");
    ContentRules::Require(type, "file", "must name a .wav or .ogg file inside the content tree",
                          [](const AudioClip& clip) {
                              const std::filesystem::path file(clip.file_);
                              return HasSoundExtension(file) && ContentRoot::IsInsideTree(file);
                          });
    // What the file holds is found on reading it, in words of its own.
    ContentRules::Add(type, [](const AudioClip& clip, RuleReport& report) {
        const std::filesystem::path file(clip.file_);
        // The rule above already reports these paths, so stopping here avoids a second error and
        // never opens a file outside the tree.
        if (!HasSoundExtension(file) || !ContentRoot::IsInsideTree(file)) return;
        std::string bytes;
        const std::string problem = clip.Read(bytes);
        if (problem == ContentFile::kMissing)
            report.Fail("file", "no sound file \"" + clip.file_ + "\"");
        else if (!problem.empty())
            report.Fail("file", "the sound file is " + problem);
        else
            try {
                clip.length_ = SoundFile::Length(bytes);
            } catch (const std::invalid_argument& e) {
                report.Fail("file", "\"" + clip.file_ + "\": " + e.what());
            }
    });
}

std::string AudioClip::Read(std::string& bytes) const { return ContentFile::Read(ContentRoot::Get(), file_, bytes); }

float AudioClip::length() const {
    if (!length_) {
        std::string bytes;
        try {
            length_ = Read(bytes).empty() ? SoundFile::Length(bytes) : 0.0f;
        } catch (const std::invalid_argument&) {
            // A failure is remembered as 0 too, so later calls do not read the file again.
            length_ = 0.0f;
        }
    }
    return *length_;
}

} // namespace ember
