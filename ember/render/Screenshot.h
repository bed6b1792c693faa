// Screenshot: the window's default framebuffer read back into memory, and written out as a PNG. Capture after
// Renderer::Draw and before Window::SwapBuffers, while the frame is still in the back buffer. Pixels are addressed
// like the screen: origin at the bottom-left, y up; the PNG has its top row first, as image files do. Screenshots are
// opaque: alpha is always 255.
#pragma once

#include <glm/ext/vector_uint4_sized.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ember {

class Window;

class Screenshot {
public:
    static Screenshot Capture(const Window& window);

    int Width() const { return width; }
    int Height() const { return height; }
    // Throws std::out_of_range naming the pixel when it lies outside the image.
    glm::u8vec4 Pixel(int x, int y) const;

    // Throws std::runtime_error naming the path and the reason when the file cannot be written; the file is then as
    // it was, never a truncated picture.
    void WritePng(const std::string& path) const;

private:
    Screenshot(int width, int height, std::vector<std::uint8_t> rgba);

    int width;
    int height;
    std::vector<std::uint8_t> rgba; // bottom row first, as GL reads
};

} // namespace ember
