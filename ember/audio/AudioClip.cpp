#include "ember/audio/AudioClip.h"

#include "ember/audio/SoundFile.h"
#include "ember/reflect/ContentFile.h"
#include "ember/reflect/ContentRoot.h"
#include "ember/reflect/ContentRules.h"

#include <stdexcept>

namespace ember {

namespace {

bool HasSoundExtension(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".wav" || ext == ".ogg";
}

} // namespace

EMBER_DEFINE_TYPE(AudioClip)

void AudioClip::Describe(TypeBuilder<AudioClip>& type) {
    type.Editor("file", &AudioClip::file_, "the sound file, relative to the content tree");
    ContentRules::Add(type, "file names a .wav or .ogg file inside the content tree that decodes to its end",
                      [](const AudioClip& clip, RuleReport& report) {
                          const std::filesystem::path file(clip.file_);
                          if (!HasSoundExtension(file) || !ContentRoot::IsInsideTree(file)) {
                              report.Fail("file", "expected a .wav or .ogg file of the content tree");
                              return;
                          }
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
            length_ = 0.0f;
        }
    }
    return *length_;
}

} // namespace ember
