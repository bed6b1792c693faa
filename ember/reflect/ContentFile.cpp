/*
 * Decides whether a path in a content tree names a readable content file, and loads its text.
 * Problem and Read share one convention: an empty string means success, anything else is the
 * reason for refusal. Both ask UnsavedFiles first, and unsaved text settles the matter without
 * touching the disk. Otherwise RealPlace resolves links and keeps the result inside the root, then
 * Kind judges type and size. Read judges the descriptor it has opened, so the checks hold for the
 * very file whose bytes it reads.
 */
#include "ember/reflect/ContentFile.h"

#include "ember/reflect/UnsavedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ember {

namespace fs = std::filesystem;

namespace {

const std::string kTooLarge =
    "larger than the " + std::to_string(ContentFile::kMaxBytes >> 20) + " MiB a content file may hold";

// The file's real place, or empty when there is nothing there or it leads out of the tree (`problem` says which).
fs::path RealPlace(const fs::path& root, const std::string& relative, std::string& problem) {
    std::error_code ec;
    const fs::path path = root / relative;
    // symlink_status does not follow a final link, so a dangling link passes here and fails in
    // canonical below.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        problem = ContentFile::kMissing;
        return {};
    }
    const fs::path real = fs::canonical(path, ec);
    if (ec) {
        problem = ContentFile::kMissing; // a link to nothing
        return {};
    }
    const fs::path realRoot = fs::canonical(root, ec);
    // Compares whole path components, not characters: with root /a/content, /a/content/x matches
    // to the root's end, while /a/content2/x differs at the second name and is refused.
    if (ec || std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end()).first != realRoot.end()) {
        problem = "a link that leads out of the content folder";
        return {};
    }
    return real;
}

std::string Kind(const struct stat& info) {
    // A file of exactly kMaxBytes is still accepted.
    if (S_ISREG(info.st_mode)) return info.st_size > static_cast<off_t>(ContentFile::kMaxBytes) ? kTooLarge : "";
    return S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
}

} // namespace

std::string ContentFile::Problem(const fs::path& root, const std::string& relative) {
    if (UnsavedFiles::Find(root, relative)) return {};
    std::string problem;
    const fs::path real = RealPlace(root, relative, problem);
    if (real.empty()) return problem;
    struct stat info {};
    if (::stat(real.c_str(), &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    return Kind(info);
}

std::string ContentFile::Read(const fs::path& root, const std::string& relative, std::string& text) {
    text.clear();
    if (const std::string* unsaved = UnsavedFiles::Find(root, relative)) {
        text = *unsaved;
        return {};
    }
    std::string problem;
    const fs::path real = RealPlace(root, relative, problem);
    if (real.empty()) return problem;
    // Non-blocking, so a FIFO is refused rather than waited on.
    const int fd = ::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return std::string("cannot be read: ") + std::strerror(errno);
    struct stat info {};
    problem = ::fstat(fd, &info) != 0 ? std::string("cannot be read: ") + std::strerror(errno) : Kind(info);
    if (problem.empty()) {
        text.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        char spare = 0;
        // Reads one byte past the size it had, so a file that grows meanwhile is caught at the cap.
        for (;;) {
            // For a 10-byte file, reads fill text until done is 10, then one byte is tried into
            // spare: end of file finishes the loop, a byte means the file grew.
            char* into = done < text.size() ? text.data() + done : &spare;
            const std::size_t room = done < text.size() ? text.size() - done : 1;
            const ssize_t n = ::read(fd, into, room);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                problem = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            if (into == &spare) {
                problem = "changed while it was read";
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Drops the unfilled tail when the file shrank after fstat.
        text.resize(done);
    }
    ::close(fd);
    // A failed read leaves no partial text with the caller.
    if (!problem.empty()) text.clear();
    return problem;
}

} // namespace ember
