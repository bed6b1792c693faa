/*
 * Copies the back buffer into memory and turns that copy into a PNG on disk. Capture fills the
 * pixel array in GL's row order, Pixel indexes it directly, and WritePng reverses the rows before
 * encoding. The encoded bytes go to a temporary file that replaces the target only once every step
 * has succeeded.
 */
#include "ember/render/Screenshot.h"

#include "ember/render/Window.h"

#include "ember/platform/Gl.h"
#include <fmt/format.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace ember {

Screenshot::Screenshot(int width, int height, std::vector<std::uint8_t> rgba)
    : width(width), height(height), rgba(std::move(rgba)) {}

Screenshot Screenshot::Capture(const Window& window) {
    const glm::ivec2 size = window.DrawableSize();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Alignment 1 packs rows without padding, so a row is exactly width * 4 bytes; GL's default of
    // 4 is put back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Alpha is the fourth byte of each pixel, at offsets 3, 7, 11 and so on.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return {size.x, size.y, std::move(pixels)};
}

glm::u8vec4 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(
            fmt::format("Screenshot: pixel ({}, {}) is outside the {} x {} image", x, y, width, height));
    // Widened before multiplying so large images don't overflow int. In a 4-wide image, pixel (1,
    // 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Screenshot::WritePng(const std::string& path) const {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topFirst(rgba.size());
    // Row 0 is the bottom one: in a 3-high image it lands in row 2.
    for (int row = 0; row < height; ++row) {
        const auto source = rgba.begin() + static_cast<std::ptrdiff_t>(row * stride);
        std::copy(source, source + static_cast<std::ptrdiff_t>(stride),
                  topFirst.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride));
    }
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, topFirst.data(), static_cast<int>(stride)) == 0)
        throw std::runtime_error(fmt::format("Screenshot: cannot encode a PNG for '{}'", path));

    // Written beside the target and renamed over it, so a full disk leaves no truncated picture behind.
    std::string temporary = path + ".XXXXXX";
    // mkstemp fills in the X's in place, so `temporary` then holds the real name that rename and
    // unlink need.
    const int fd = mkstemp(temporary.data());
    if (fd < 0) throw std::runtime_error(fmt::format("Screenshot: cannot write '{}': {}", path, std::strerror(errno)));
    // Cleared so that a write returning 0 without setting errno is reported as EIO.
    errno = 0;
    std::size_t written = 0;
    // write may take only part of the data, so it continues from what was accepted and retries
    // after a signal.
    while (written < png.size()) {
        const ssize_t n = ::write(fd, png.data() + written, png.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    int error = written == png.size() ? 0 : (errno != 0 ? errno : EIO);
    // mkstemp creates the file readable by its owner alone; this opens reading to others.
    if (error == 0 && ::fchmod(fd, 0644) != 0) error = errno;
    // The data must reach the disk before the rename makes it visible under the target name.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed on failure too, but the first error is the one kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw std::runtime_error(fmt::format("Screenshot: cannot write '{}': {}", path, std::strerror(error)));
    }
}

} // namespace ember
