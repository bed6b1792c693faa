// FontAtlas: one TrueType font baked by stb_truetype into a single-channel glyph texture (printable ASCII,
// Latin-1, the arrows U+2190 to U+2199 and the pointing hand U+261D), and the layout of UTF-8 text into glyph quads
// at any pixel size. Glyphs are baked once, large and oversampled, and scaled down when drawn; a character the atlas
// lacks is drawn as '?'. Positions are in pixels with the origin at the bottom-left, y up.
#pragma once

#include "ember/ui/TextAlignment.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace ember {

class FontAtlas {
public:
    static constexpr float kBakedPixelHeight = 48.0f;

    // One glyph on screen: its rectangle (min x, min y, max x, max y), its atlas rectangle (u0, v0, u1, v1) and colour.
    struct Quad {
        glm::vec4 rect;
        glm::vec4 uv;
        glm::vec4 color;
    };

    // Throws std::runtime_error when the file cannot be read or holds no usable font. Needs a current GL context.
    explicit FontAtlas(const std::string& fontPath);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    unsigned Texture() const { return texture; }

    // Appends the quads of `text`, `pixelHeight` tall (ascent to descent), with the anchor point at `position`;
    // a text wider than a positive `maxWidth` is scaled down to that width.
    void Layout(std::string_view text, glm::vec2 position, float pixelHeight, TextAlignment anchor,
                const glm::vec4& color, std::vector<Quad>& out, float maxWidth = 0.0f) const;

private:
    struct Glyph {
        glm::vec4 uv;
        glm::vec2 min; // from the pen on the baseline, y up, at the baked size
        glm::vec2 max;
        float advance;
    };

    const Glyph& Find(char32_t codepoint) const;
    float LineWidth(std::string_view line) const;

    std::vector<Glyph> glyphs;
    float ascent = 0;
    float lineHeight = 0;
    unsigned texture = 0;
};

} // namespace ember
