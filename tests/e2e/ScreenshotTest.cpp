// The executable draws the demo scene offscreen and writes what it drew; the picture is checked against where the
// camera code, run headless here, says things land.
#include "ember/camera/Camera.h"
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/render/MeshRenderer.h"
#include "ember/render/RenderFrame.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
};

bool Near(Rgb pixel, float r, float g, float b, int tolerance) {
    auto close = [&](int got, float want) {
        return std::abs(got - static_cast<int>(std::lround(want * 255.0f))) <= tolerance;
    };
    return close(pixel.r, r) && close(pixel.g, g) && close(pixel.b, b);
}

// A PNG read back, addressed like the screen: origin at the bottom-left, y up.
struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};

    Rgb At(int x, int y) const {
        const unsigned char* p = data.get() + (static_cast<size_t>(height - 1 - y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

template <class T> const T* Named(const std::string& name) {
    for (const T* component : ember::FindObjectsOfType<T>())
        if (component->name() == name) return component;
    return nullptr;
}

class DemoScreenshot : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("meltfire-screenshot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "content" / "scenes");
        std::ofstream(dir / "content" / "ProjectSettings.json") << "{}";
        // The game starts its "Game" scene; here that scene is the demo.
        fs::copy_file(fs::path(MELTFIRE_SOURCE_DIR) / "content" / "scenes" / "Demo.json",
                      dir / "content" / "scenes" / "Game.json");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit code and output of a run that draws three frames and writes `png`; `shell` runs first (a limit).
    std::pair<int, std::string> Shoot(const fs::path& png, const std::string& shell = "") {
        const std::string command = shell + "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    std::string(MELTFIRE_BINARY) + " --content " + (dir / "content").string() +
                                    " --data-dir " + (dir / "data").string() +
                                    " --windowed 540x960 --frames 3 --screenshot " + png.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        std::array<char, 4096> buffer{};
        while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    fs::path dir;
};

TEST_F(DemoScreenshot, DrawsTheCubeTheSkyAndAHalfFilledBar) {
    const fs::path png = dir / "demo.png";
    const auto [code, output] = Shoot(png);
    if (code == 1 && output.find("cannot draw") != std::string::npos) GTEST_SKIP() << "no GL context here: " << output;
    ASSERT_EQ(code, 0) << output;

    Picture picture;
    int channels = 0;
    picture.data.reset(stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3));
    ASSERT_NE(picture.data, nullptr) << stbi_failure_reason();
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);

    // Where the cube and the bar are, by the same camera and layout code, headless.
    testing_support::TestWorld world;
    ember::Screen::SetResolution(kWidth, kHeight);
    ember::ContentLoader loader(dir / "content");
    loader.LoadScene("scenes/Game.json");
    loader.ThrowIfErrors();
    world.Step(1.0 / 60);
    const ember::Camera* camera = ember::Camera::main();
    ASSERT_NE(camera, nullptr);
    const ember::MeshRenderer* cube = Named<ember::MeshRenderer>("Red Cube");
    const ember::Image* image = Named<ember::Image>("Heat Bar");
    ASSERT_NE(cube, nullptr);
    ASSERT_NE(image, nullptr);
    const ember::Vector3 centre = camera->WorldToScreenPoint(cube->transform().position());
    const ember::Rect bar = image->GetComponent<ember::RectTransform>()->screenRect();

    const Rgb atCube = picture.At(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(atCube.r, 120);
    EXPECT_LT(atCube.g, atCube.r / 3);
    EXPECT_LT(atCube.b, atCube.r / 3);

    const ember::RenderFrame defaults;
    const Rgb corner = picture.At(kWidth - 10, kHeight - 10); // the top left holds the GUI panel
    EXPECT_TRUE(Near(corner, defaults.skyColor.r, defaults.skyColor.g, defaults.skyColor.b, 3))
        << corner.r << ", " << corner.g << ", " << corner.b;

    // The bar's colour fills its left half and none of its right half; a pixel's width is left at the seam.
    int left = 0, right = 0, leftTotal = 0, rightTotal = 0;
    const float middle = bar.x + bar.width * 0.5f;
    for (int y = static_cast<int>(bar.yMin()) + 1; y < static_cast<int>(bar.yMax()) - 1; ++y)
        for (int x = static_cast<int>(bar.xMin()) + 1; x < static_cast<int>(bar.xMax()) - 1; ++x) {
            if (std::abs(x + 0.5f - middle) < 1.5f) continue;
            const bool filled = Near(picture.At(x, y), 1.0f, 0.85f, 0.0f, 6);
            if (x + 0.5f < middle) {
                ++leftTotal;
                left += filled;
            } else {
                ++rightTotal;
                right += filled;
            }
        }
    ASSERT_GT(leftTotal, 0);
    EXPECT_EQ(left, leftTotal);
    EXPECT_EQ(right, 0);
}

TEST_F(DemoScreenshot, AWriteThatFailsEndsTheRunWithTheReasonAndLeavesNoPicture) {
    const fs::path png = dir / "full.png";
    // 16 blocks of 512 bytes: the saves fit, the picture does not, as on a disk that fills up.
    const auto [code, output] = Shoot(png, "ulimit -f 16; ");
    if (code == 1 && output.find("cannot draw") != std::string::npos) GTEST_SKIP() << "no GL context here: " << output;
    EXPECT_EQ(code, 2) << output;
    EXPECT_NE(output.find("cannot write '" + png.string() + "': File too large"), std::string::npos) << output;
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind("full.png", 0), std::string::npos) << "left " << entry.path();
}

} // namespace
