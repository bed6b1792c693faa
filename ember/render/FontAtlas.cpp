/*
 * Bakes a fixed set of characters from one font into a texture, then turns UTF-8 text into
 * textured rectangles. The constructor reads and checks the file, packs the glyphs on the CPU and
 * uploads the pixels. The glyph list follows the order of kRanges, and Find depends on that order
 * to turn a codepoint into an index. Layout measures the whole text first, then places glyphs in
 * baked-size units and applies the scale as each quad is written.
 */
#include "ember/render/FontAtlas.h"

#include "ember/platform/Gl.h"
#include "ember/reflect/ContentFile.h"
#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace ember {

namespace {

// A run of `count` consecutive codepoints from `first`: {32, 95} covers 32 to 126.
struct CodepointRange {
    char32_t first;
    int count;
};
// Printable ASCII, Latin-1, and the pointing hand of the tutorials.
constexpr std::array<CodepointRange, 4> kRanges{{{32, 95}, {160, 96}, {0x2190, 10}, {0x261D, 1}}};
// Must lie inside kRanges: Find calls itself with it for a missing character and would never
// return if it were missing too.
constexpr char32_t kFallback = '?';
constexpr int kOversample = 2;

// Decodes one UTF-8 character at `at` and moves past it; a broken sequence yields the fallback character.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at++);
    // For example E2 98 9D: the lead gives 2 with two bytes to follow, 98 adds 0x18 to make 0x98,
    // and 9D adds 0x1D to make 0x261D.
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // The stray byte has already been passed, so a caller looping over the text still moves
        // forward.
        return kFallback;
    }
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed; the next call decodes it as a lead
        // byte of its own.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return kFallback;
        value = (value << 6) | (byte(at++) & 0x3F);
    }
    return value;
}

// Reads `count` bytes as a big-endian number, the byte order of TrueType files: 01 02 gives 258.
// The caller must have checked that the bytes exist.
std::uint32_t Big(const std::vector<unsigned char>& b, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | b[at + static_cast<std::size_t>(i)];
    return value;
}

// stb_truetype trusts every offset in the file, so a damaged font is refused here before it reads one: each table
// the atlas uses lies inside the file, and so does every glyph and character map those tables point at.
std::string FontProblem(const std::vector<unsigned char>& font) {
    if (font.size() < 12) return "is too short to be a font";
    const std::uint32_t version = Big(font, 0, 4);
    if (version != 0x00010000 && version != 0x74727565) return "is not a TrueType font";
    const std::size_t tables = Big(font, 4, 2);
    // The directory is a 12-byte header followed by 16 bytes for each table.
    if (font.size() < 12 + 16 * tables) return "is cut short in its table directory";
    struct Table {
        std::size_t at = 0, size = 0;
        bool found = false;
    };
    std::map<std::string, Table> named{{"cmap", {}}, {"head", {}}, {"hhea", {}}, {"hmtx", {}},
                                       {"loca", {}}, {"glyf", {}}, {"maxp", {}}};
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t entry = 12 + 16 * i;
        const auto found = named.find(std::string(font.begin() + static_cast<std::ptrdiff_t>(entry),
                                                  font.begin() + static_cast<std::ptrdiff_t>(entry + 4)));
        const std::size_t at = Big(font, entry + 8, 4), size = Big(font, entry + 12, 4);
        // Checking `at` first keeps the subtraction from wrapping, and no sum is formed that could
        // overflow. Tables the atlas does not use are held to this as well.
        if (at > font.size() || size > font.size() - at) return "is cut short: a table reaches past its end";
        if (found != named.end()) found->second = {at, size, true};
    }
    for (const auto& [name, table] : named)
        if (!table.found) return "has no " + name + " table";
    const Table head = named["head"], hhea = named["hhea"], hmtx = named["hmtx"], maxp = named["maxp"];
    const Table loca = named["loca"], glyf = named["glyf"], cmap = named["cmap"];
    // These sizes cover the fixed fields read below, such as the two bytes at 50 in head and at 34
    // in hhea.
    if (head.size < 54 || hhea.size < 36 || maxp.size < 6 || cmap.size < 4) return "has a table too short to read";
    const std::size_t glyphs = Big(font, maxp.at + 4, 2), metrics = Big(font, hhea.at + 34, 2);
    // The first `metrics` glyphs take four bytes each and the remaining ones two: 100 glyphs with
    // 98 metrics need 4 * 98 + 2 * 2 = 396 bytes.
    if (hmtx.size < 4 * metrics + 2 * (glyphs > metrics ? glyphs - metrics : 0)) return "lacks glyph metrics";
    const std::size_t entry = Big(font, head.at + 50, 2) == 0 ? 2 : 4;
    // There is one place more than there are glyphs, because a glyph ends where the next one
    // starts.
    if (loca.size < entry * (glyphs + 1)) return "lacks glyph places";
    for (std::size_t g = 0, previous = 0; g <= glyphs; ++g) {
        // Two-byte places are stored halved, so a stored 50 means byte 100; four-byte places are
        // stored as they are.
        const std::size_t place = Big(font, loca.at + entry * g, static_cast<int>(entry)) * (entry == 2 ? 2 : 1);
        if (place > glyf.size) return "places a glyph past its glyph table";
        // A glyph that is not empty starts with a ten-byte header.
        if (g > 0 && (place < previous || (place > previous && place - previous < 10)))
            return "has glyph places out of order";
        previous = place;
    }
    const std::size_t maps = Big(font, cmap.at + 2, 2);
    if (cmap.size < 4 + 8 * maps) return "is cut short in its character maps";
    for (std::size_t m = 0; m < maps; ++m) {
        const std::size_t at = Big(font, cmap.at + 4 + 8 * m + 4, 4);
        if (at > cmap.size || cmap.size - at < 8) return "has a character map past its end";
        const std::size_t format = Big(font, cmap.at + at, 2);
        // The width and position of the length field depend on the format. The eight bytes
        // required above cover the furthest case, four bytes at offset 4.
        const std::size_t length = format == 14  ? Big(font, cmap.at + at + 2, 4)
                                   : format >= 8 ? Big(font, cmap.at + at + 4, 4)
                                                 : Big(font, cmap.at + at + 2, 2);
        if (length > cmap.size - at) return "has a character map past its end";
    }
    return {};
}

// Read as content files are: a regular file of bounded size, never a FIFO waited on.
std::vector<unsigned char> ReadFont(const std::string& path) {
    const std::filesystem::path file(path);
    std::string text;
    // ContentFile::Read takes a root and a path inside it, so an absolute path is split at its
    // root and a relative one is read from the working directory.
    const std::string problem =
        ContentFile::Read(file.has_root_path() ? file.root_path() : ".", file.relative_path().string(), text);
    if (!problem.empty()) throw std::runtime_error(fmt::format("FontAtlas: the font file '{}' is {}", path, problem));
    std::vector<unsigned char> font(text.begin(), text.end());
    if (const std::string damage = FontProblem(font); !damage.empty())
        throw std::runtime_error(fmt::format("FontAtlas: the font file '{}' {}", path, damage));
    return font;
}

} // namespace

FontAtlas::FontAtlas(const std::string& fontPath) {
    // stb_truetype keeps a pointer into these bytes instead of a copy, so they must outlive the
    // packing below.
    const std::vector<unsigned char> font = ReadFont(fontPath);
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0)))
        throw std::runtime_error(fmt::format("FontAtlas: '{}' is not a TrueType font", fontPath));
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedPixelHeight);
    int fontAscent = 0, fontDescent = 0, fontLineGap = 0;
    stbtt_GetFontVMetrics(&info, &fontAscent, &fontDescent, &fontLineGap);
    ascent = fontAscent * scale;
    // The descent is negative, so subtracting it adds. With ascent 1600, descent -400 and no gap,
    // the scale is 48 / 2000 = 0.024 and a line is 48 pixels high.
    lineHeight = (fontAscent - fontDescent + fontLineGap) * scale;

    int glyphCount = 0;
    for (const CodepointRange& r : kRanges) glyphCount += r.count;
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(glyphCount));
    std::vector<unsigned char> pixels;
    int size = 512;
    // Tries 512, 1024, 2048 and 4096 in turn; each try packs every glyph again into a cleared
    // bitmap, and past 4096 the font is refused.
    for (;; size *= 2) {
        if (size > 4096) throw std::runtime_error(fmt::format("FontAtlas: the glyphs of '{}' do not fit", fontPath));
        pixels.assign(static_cast<std::size_t>(size) * size, 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, pixels.data(), size, size, 0, 2 * kOversample, nullptr))
            throw std::runtime_error("FontAtlas: cannot start packing glyphs");
        stbtt_PackSetOversampling(&pack, kOversample, kOversample);
        std::array<stbtt_pack_range, kRanges.size()> ranges{};
        int offset = 0;
        for (std::size_t i = 0; i < kRanges.size(); ++i) {
            ranges[i].font_size = kBakedPixelHeight;
            ranges[i].first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
            ranges[i].num_chars = kRanges[i].count;
            // Each range fills its own slice of `packed`, starting at 0, 95, 191 and 201, which is
            // the layout Find counts through.
            ranges[i].chardata_for_range = packed.data() + offset;
            offset += kRanges[i].count;
        }
        const int ok = stbtt_PackFontRanges(&pack, font.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pack);
        if (ok) break;
    }

    const float inverse = 1.0f / static_cast<float>(size);
    glyphs.reserve(packed.size());
    for (const stbtt_packedchar& c : packed) {
        // stb measures y downwards from the baseline, so the offsets are negated and trade places:
        // yoff -30 and yoff2 5 become min.y -5 and max.y 30. The atlas rectangle is not flipped,
        // so v0 belongs to the glyph's top edge.
        glyphs.push_back({{c.x0 * inverse, c.y0 * inverse, c.x1 * inverse, c.y1 * inverse},
                          {c.xoff, -c.yoff2},
                          {c.xoff2, -c.yoff},
                          c.xadvance});
    }

    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The bitmap has one byte per pixel and no padding between rows; the default alignment of 4 is
    // restored after the upload for other textures.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Has to follow the upload, since the smaller levels are computed from it; the minifying
    // filter reads them when text is drawn below the baked size.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

FontAtlas::~FontAtlas() { glDeleteTextures(1, &texture); }

// Control characters get an empty glyph with no advance, so they neither draw nor move the pen.
// Otherwise `start` counts the glyphs of the ranges already passed: U+00E9 is 233, giving 95 +
// (233 - 160) = 168.
const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
    static const Glyph control{};
    if (codepoint < 32) return control;
    std::size_t start = 0;
    for (const CodepointRange& r : kRanges) {
        if (codepoint >= r.first && codepoint < r.first + static_cast<char32_t>(r.count))
            return glyphs[start + (codepoint - r.first)];
        start += static_cast<std::size_t>(r.count);
    }
    return Find(kFallback);
}

// The result is in baked pixels, the unit Layout works in until its final multiplication.
float FontAtlas::LineWidth(std::string_view line) const {
    float width = 0;
    for (std::size_t at = 0; at < line.size();) width += Find(NextCodepoint(line, at)).advance;
    return width;
}

void FontAtlas::Layout(std::string_view text, glm::vec2 position, float pixelHeight, TextAlignment anchor,
                       const glm::vec4& color, std::vector<Quad>& out, float maxWidth) const {
    if (text.empty() || pixelHeight <= 0) return;
    float scale = pixelHeight / kBakedPixelHeight;
    float boxWidth = 0;
    int lines = 0;
    // The `<=` counts the empty line after a trailing newline, so "a\n" has two lines. On the last
    // line `end` is the text's size, and `start` then steps past it to stop the loop.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        boxWidth = std::max(boxWidth, LineWidth(text.substr(start, end - start)));
        start = end + 1;
    }
    // Height shrinks along with width: a box 200 wide at scale 0.5 covers 100 pixels, and a
    // maxWidth of 50 brings the scale to 0.25.
    if (maxWidth > 0 && boxWidth * scale > maxWidth) scale = maxWidth / boxWidth;
    // The anchor is read as a cell of a 3 by 3 grid, row by row from the upper left: 4 gives
    // column 1 and row 1, so both shares are 0.5.
    const auto index = static_cast<int>(anchor);
    const float alignX = static_cast<float>(index % 3) * 0.5f;        // left, centre, right
    const float alignY = 1.0f - static_cast<float>(index / 3) * 0.5f; // upper, middle, lower
    const float boxHeight = lines * lineHeight;
    // The position is divided by the scale because the finished rectangle is multiplied by it. An
    // upper anchor puts the box's top at the position, a lower one a full box height above it.
    const float left = position.x / scale - boxWidth * alignX;
    const float top = position.y / scale + boxHeight * (1.0f - alignY);

    std::size_t start = 0;
    for (int line = 0; line < lines; ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view content = text.substr(start, end - start);
        // Shorter lines are aligned inside the box by the same share: a line of 60 in a box of 100
        // starts 20 in when centred.
        float pen = left + (boxWidth - LineWidth(content)) * alignX;
        const float baseline = top - ascent - line * lineHeight;
        for (std::size_t at = 0; at < content.size();) {
            const Glyph& g = Find(NextCodepoint(content, at));
            // Glyphs without width, such as the space, add no quad but still advance the pen.
            if (g.max.x > g.min.x) {
                out.push_back({glm::vec4(pen + g.min.x, baseline + g.min.y, pen + g.max.x, baseline + g.max.y) * scale,
                               g.uv, color});
            }
            pen += g.advance;
        }
        start = end + 1;
    }
}

} // namespace ember
