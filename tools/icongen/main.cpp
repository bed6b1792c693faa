// icongen: the game's icon for the page's web app manifest, drawn from code so that it is reproducible: a flame,
// white-yellow at its core and orange to red at its rim, over a dark ember glow that fills the square (systems that
// cut icons to a circle or a rounded square keep the whole flame). Writes icon-SIZE.png for each size asked for.
// Usage: icongen OUTDIR SIZE...
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Half the flame's width at height y (-1 bottom to 1 top of the square, y up): a round belly that narrows to a tip
// bent a little to the right, scaled by `size` about the belly.
double HalfWidth(double y, double size) {
    const double belly = -0.28, radius = 0.42 * size, tip = belly + 1.05 * size;
    if (y < belly - radius || y > tip) return -1;
    if (y < belly) return std::sqrt(radius * radius - (y - belly) * (y - belly));
    // Level where it meets the belly, so the outline has no corner there.
    const double up = (y - belly) / (tip - belly);
    return radius * std::pow(std::cos(up * 1.5707963267948966), 1.4);
}

double Sway(double y) { return 0.12 * std::max(0.0, y + 0.28) * std::max(0.0, y + 0.28); }

// How far inside the flame of `size` the point lies: 0 at the rim, 1 on its axis; negative outside.
double Inside(double x, double y, double size) {
    const double half = HalfWidth(y, size);
    if (half <= 0) return -1;
    return 1 - std::fabs(x - Sway(y) * size) / half;
}

Colour Shade(double x, double y) {
    const Colour dark{0.04, 0.02, 0.015}, glow{0.30, 0.07, 0.03};
    const Colour rim{0.78, 0.12, 0.0}, body{0.996, 0.38, 0.0}, core{1.0, 0.93, 0.62};
    Colour c = Mix(glow, dark, std::hypot(x, y + 0.2) / 1.3);
    if (const double outer = Inside(x, y, 1.0); outer >= 0) c = Mix(rim, body, outer * 2.5);
    if (const double inner = Inside(x, y + 0.1, 0.55); inner >= 0) c = Mix(body, core, inner * 2.0);
    return c;
}

std::vector<std::uint8_t> Draw(int size) {
    constexpr int kSamples = 4; // per side of a pixel, so the rim is smooth
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Colour sum{0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = 2.0 * (px + (sx + 0.5) / kSamples) / size - 1;
                    const double y = 1 - 2.0 * (py + (sy + 0.5) / kSamples) / size;
                    const Colour c = Shade(x, y);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            const double n = kSamples * kSamples;
            std::uint8_t* p = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            p[0] = static_cast<std::uint8_t>(std::lround(255 * sum.r / n));
            p[1] = static_cast<std::uint8_t>(std::lround(255 * sum.g / n));
            p[2] = static_cast<std::uint8_t>(std::lround(255 * sum.b / n));
            p[3] = 255;
        }
    return pixels;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: icongen OUTDIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 4096) {
            std::fprintf(stderr, "icongen: a size is 16 to 4096 pixels, got '%s'\n", argv[i]);
            return 2;
        }
        const std::string file = (out / ("icon-" + std::to_string(size) + ".png")).string();
        if (!stbi_write_png(file.c_str(), size, size, 4, Draw(size).data(), size * 4)) {
            std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
