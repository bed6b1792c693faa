#include "ember/core/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace ember {

namespace {

// Empty for a regular file or nothing at all; else what stands there.
std::string InTheWay(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? "" : std::string("it cannot be reached: ") + std::strerror(errno);
    if (S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISLNK(info.st_mode)) return "it is a link, not a regular file";
    return "it is not a regular file";
}

std::string Refusal(const std::filesystem::path& path, const std::string& why) {
    return "cannot write '" + path.string() + "': " + why;
}

// The descriptor of a new file beside `path`, its name in `temporary`; -1 and errno when none can be made.
int Beside(const std::filesystem::path& path, std::string& temporary) {
    temporary = path.string() + ".XXXXXX";
    return ::mkstemp(temporary.data());
}

} // namespace

std::string WholeFile::Problem(const std::filesystem::path& path) {
    if (const std::string standing = InTheWay(path); !standing.empty()) return Refusal(path, standing);
    const std::filesystem::path folder = path.parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
        return Refusal(path, "its folder does not exist");
    std::string probe;
    const int fd = Beside(path, probe);
    if (fd < 0) return Refusal(path, std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void WholeFile::Write(const std::filesystem::path& path, std::string_view bytes) {
    const auto fail = [&](const std::string& why) { throw std::runtime_error(Refusal(path, why)); };
    if (const std::string standing = InTheWay(path); !standing.empty()) fail(standing);
    std::string temporary;
    const int fd = Beside(path, temporary);
    if (fd < 0) fail(std::strerror(errno));
    errno = 0;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    int error = written == bytes.size() ? 0 : (errno != 0 ? errno : EIO);
    if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    // Looked at again at the last moment: what was put there while the file was written is not replaced either.
    const std::string standing = error == 0 ? InTheWay(path) : "";
    if (error == 0 && standing.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0 || !standing.empty()) {
        ::unlink(temporary.c_str());
        fail(error != 0 ? std::strerror(error) : standing);
    }
}

} // namespace ember
