/*
 * Reads the window's back buffer into tightly packed RGBA bytes and encodes them as a PNG. Capture
 * fills the array bottom row first and forces it opaque; Pixel indexes that order directly, while
 * WritePng reverses the rows in a copy and encodes into memory before anything reaches the disk.
 */
#include "ember/render/Screenshot.h"

#include "ember/core/WholeFile.h"
#include "ember/render/Window.h"

#include "ember/platform/Gl.h"
#include <fmt/format.h>
#include <stb_image_write.h>

#include <algorithm>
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
    // Alignment 1 packs rows with no padding, as Pixel and WritePng assume; 4, put back
    // afterwards, is GL's initial value.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return {size.x, size.y, std::move(pixels)};
}

glm::u8vec4 Screenshot::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range(
            fmt::format("Screenshot: pixel ({}, {}) is outside the {} x {} image", x, y, width, height));
    // Four bytes a pixel, row by row: in an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1)
    // * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Screenshot::WritePng(const std::string& path) const {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topFirst(rgba.size());
    for (int row = 0; row < height; ++row) {
        // With height 3, row 0 lands in row 2 and row 1 stays put.
        const auto source = rgba.begin() + static_cast<std::ptrdiff_t>(row * stride);
        std::copy(source, source + static_cast<std::ptrdiff_t>(stride),
                  topFirst.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * stride));
    }
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb wants; the string travels
    // through the context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, topFirst.data(), static_cast<int>(stride)) == 0)
        throw std::runtime_error(fmt::format("Screenshot: cannot encode a PNG for '{}'", path));

    // Whole or not at all, so a full disk leaves no truncated picture behind.
    WholeFile::Write(path, png);
}

} // namespace ember
