/*
 * Draws hand-built frames through a real OpenGL renderer into an offscreen window and checks the
 * pixels that come back. The fixture makes the window, then the renderer, and sets up a camera,
 * sky and light; a test adds meshes, quads, texts or particles to the shared frame and calls
 * DrawAndCapture. Results are judged either at single points, with world positions projected to
 * pixels, or by the box around everything that differs from the sky. Pixel coordinates count from
 * the bottom-left, as the UI's do. Where no OpenGL context can be made, the tests are skipped.
 */
#include "ember/render/Renderer.h"
#include "ember/render/Screenshot.h"
#include "ember/render/Window.h"
#include "support/ScopedEnv.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <stb_image.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace ember {
namespace {

constexpr glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

// Clamps before scaling, as an 8-bit framebuffer does, so a colour brighter than 1 is compared as
// full brightness. kSky becomes (51, 102, 204).
glm::u8vec4 Bytes(const glm::vec4& color) { return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f)); }

// Compares red, green and blue one by one and ignores alpha. The unary plus in the message prints
// the bytes as numbers instead of characters.
testing::AssertionResult Near(const glm::u8vec4& pixel, const glm::vec4& color, int tolerance = 3) {
    const glm::u8vec4 expected = Bytes(color);
    for (int c = 0; c < 3; ++c)
        if (std::abs(pixel[c] - expected[c]) > tolerance)
            return testing::AssertionFailure()
                   << "pixel (" << +pixel.r << ", " << +pixel.g << ", " << +pixel.b << ") is not (" << +expected.r
                   << ", " << +expected.g << ", " << +expected.b << ")";
    return testing::AssertionSuccess();
}

// The wide tolerance counts faint, antialiased edge pixels as sky: a pixel is ink once one channel
// is more than 30 away from kSky.
bool IsInk(const glm::u8vec4& pixel) { return !Near(pixel, kSky, 30); }

// Both corners are inclusive, so max - min is one less than the number of pixels across. The box
// starts inside out, with min far beyond any screen and max at -1, so the first ink pixel sets
// both corners and an untouched box reads as empty.
struct PixelBox {
    glm::ivec2 min{1 << 20};
    glm::ivec2 max{-1};
    bool Empty() const { return max.x < 0; }
};

// The smallest box around every pixel that is not sky.
PixelBox InkBox(const Screenshot& shot) {
    PixelBox box;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if (IsInk(shot.Pixel(x, y))) {
                box.min = glm::min(box.min, glm::ivec2(x, y));
                box.max = glm::max(box.max, glm::ivec2(x, y));
            }
    return box;
}

// An offscreen window of the default portrait size and a camera 5 units in front of the origin, looking at it.
class RendererTest : public testing::Test {
protected:
    // Windows of their own without a display; a game started later still finds the display.
    static void SetUpTestSuite() { driver_.emplace("SDL_VIDEODRIVER", "offscreen"); }
    static void TearDownTestSuite() { driver_.reset(); }
    // Shared by the suites derived from this fixture: each runs the two hooks above for itself,
    // setting the driver before its first test and clearing it after its last.
    static inline std::optional<testing_support::ScopedEnv> driver_;

    void SetUp() override {
        try {
            window.emplace("RendererTest");
        } catch (const std::runtime_error& error) {
            // Skipping in SetUp keeps the test body from running, so no test reaches the renderer
            // while it is still empty.
            GTEST_SKIP() << "no OpenGL context can be made here: " << error.what();
        }
        // Needs the window's OpenGL context, so it comes after the window.
        renderer.emplace(*window);
        size = window->DrawableSize();
        LookFrom({0.0f, 0.0f, -5.0f});
        // Left-handed, with z growing away from the camera, and depth from -1 to 1 as OpenGL has
        // it by default. The 60 degrees are the vertical angle, so the top edge looks 30 degrees
        // up.
        frame.projection = glm::perspectiveLH_NO(glm::radians(60.0f), float(size.x) / float(size.y), 0.1f, 100.0f);
        frame.skyColor = kSky;
        frame.light.direction = {0.0f, 0.0f, 1.0f}; // from behind the camera
        // A face turned away from the light shows a quarter of its colour. One facing it straight
        // gets 1 + 0.25 = 1.25, which the framebuffer clamps to the full colour.
        frame.light.ambient = glm::vec3(0.25f);
    }

    void LookFrom(const glm::vec3& eye) { frame.view = glm::lookAtLH(eye, glm::vec3(0.0f), glm::vec3(0, 1, 0)); }

    // A cube around the origin with sides of length 1: its near face is at z = -0.5, 4.5 units
    // from the default camera.
    void AddCube(float blendWeight = 0.0f, const glm::vec4& color = kRed) {
        frame.meshes.push_back({PrimitiveMesh::Kind::Cube, blendWeight, glm::mat4(1.0f), color});
    }

    // Divides by w and maps the range -1 to 1 onto the window, so the origin, which the camera
    // looks at, lands in the middle. The point must be in front of the camera: behind it w is
    // negative and the result would be mirrored.
    glm::ivec2 Project(const glm::vec3& world) const {
        const glm::vec4 clip = frame.projection * frame.view * glm::vec4(world, 1.0f);
        return glm::ivec2((glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size));
    }

    Screenshot DrawAndCapture() {
        renderer->Draw(frame);
        // Read before the swap, because the contents of the back buffer are undefined after it.
        Screenshot shot = Screenshot::Capture(*window);
        window->SwapBuffers();
        return shot;
    }

    glm::u8vec4 PixelAt(const Screenshot& shot, const glm::vec3& world) const {
        const glm::ivec2 p = Project(world);
        return shot.Pixel(p.x, p.y);
    }

    // The order of these two members matters: they are destroyed in reverse, so the renderer goes
    // while its window and context still exist.
    std::optional<Window> window;
    std::optional<Renderer> renderer;
    glm::ivec2 size{0};
    RenderFrame frame;
};

TEST_F(RendererTest, DrawsTheCubeTheSkyAndAHalfFilledQuad) {
    AddCube();
    // The quad is 200 pixels wide from x = 40, so half a fill ends at 40 + 100 = 140. The checks
    // at 138 and 142 sit on either side of that edge.
    frame.uiQuads.push_back({{40.0f, 700.0f}, {240.0f, 800.0f}, kGreen, RenderFrame::FillMethod::Horizontal, 0.5f});
    const Screenshot shot = DrawAndCapture();

    ASSERT_EQ(shot.Width(), Window::kDefaultWidth);
    ASSERT_EQ(shot.Height(), Window::kDefaultHeight);
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f)), kRed));
    EXPECT_TRUE(Near(shot.Pixel(0, 0), kSky));
    EXPECT_TRUE(Near(shot.Pixel(shot.Width() - 1, shot.Height() - 1), kSky));
    EXPECT_TRUE(Near(shot.Pixel(90, 750), kGreen)) << "the filled half";
    EXPECT_TRUE(Near(shot.Pixel(138, 750), kGreen)) << "just inside the fill";
    EXPECT_TRUE(Near(shot.Pixel(142, 750), kSky)) << "just past the fill";
    EXPECT_TRUE(Near(shot.Pixel(190, 750), kSky)) << "the empty half";
}

// One fill of the same square with a point that must be covered and one that must not. With
// fromEnd the fill starts at the right or the top, or runs counter-clockwise.
struct FillCase {
    RenderFrame::FillMethod method;
    float amount;
    glm::ivec2 filled; // pixels inside the rectangle (100, 300)-(300, 500)
    glm::ivec2 unfilled;
    bool fromEnd = false;
};

class RendererFillTest : public RendererTest, public testing::WithParamInterface<FillCase> {};

// The square is 200 pixels on a side. A horizontal quarter ends at 100 + 50 = 150, between the
// points 140 and 160; from the end it starts at 300 - 50 = 250, between 240 and 260. A vertical
// half ends at 300 + 100 = 400, between 390 and 410.
INSTANTIATE_TEST_SUITE_P(
    Methods, RendererFillTest,
    testing::Values(FillCase{RenderFrame::FillMethod::Horizontal, 0.25f, {140, 400}, {160, 400}},
                    FillCase{RenderFrame::FillMethod::Vertical, 0.5f, {200, 390}, {200, 410}},
                    FillCase{RenderFrame::FillMethod::Vertical, 1.0f, {200, 498}, {200, 502}},
                    FillCase{RenderFrame::FillMethod::Radial, 0.5f, {250, 350}, {150, 450}},  // clockwise from top
                    FillCase{RenderFrame::FillMethod::Radial, 0.25f, {250, 450}, {250, 350}}, // the top-right quarter
                    FillCase{RenderFrame::FillMethod::Horizontal, 0.0f, {300, 300}, {101, 400}},
                    FillCase{RenderFrame::FillMethod::Horizontal, 0.25f, {260, 400}, {240, 400}, true},
                    FillCase{RenderFrame::FillMethod::Vertical, 0.25f, {200, 460}, {200, 440}, true},
                    FillCase{RenderFrame::FillMethod::Radial, 0.25f, {150, 450}, {250, 450}, true}));

TEST_P(RendererFillTest, CoversTheFilledPartOfTheRectangleOnly) {
    const FillCase& c = GetParam();
    frame.uiQuads.push_back({{100.0f, 300.0f}, {300.0f, 500.0f}, kGreen, c.method, c.amount, c.fromEnd});
    const Screenshot shot = DrawAndCapture();
    // An amount of zero covers nothing, so the filled point of that case is a filler and is not
    // looked at.
    if (c.amount > 0.0f) {
        EXPECT_TRUE(Near(shot.Pixel(c.filled.x, c.filled.y), kGreen));
    }
    EXPECT_TRUE(Near(shot.Pixel(c.unfilled.x, c.unfilled.y), kSky));
}

TEST_F(RendererTest, ARoundedSquareIsADiscAndABorderLeavesItsMiddleEmpty) {
    frame.uiQuads.push_back({{40.0f, 300.0f}, {240.0f, 500.0f}, kGreen});
    frame.uiQuads.back().cornerRadius = 100.0f;
    frame.uiQuads.push_back({{300.0f, 300.0f}, {500.0f, 500.0f}, kGreen});
    frame.uiQuads.back().cornerRadius = 100.0f;
    frame.uiQuads.back().borderWidth = 20.0f;
    const Screenshot shot = DrawAndCapture();
    // A corner radius of half the side makes a circle of radius 100. The point (48, 308) is 92 off
    // the middle both ways, about 130 away, so outside. The border of 20 leaves a ring from radius
    // 80 to 100: x = 310 is 90 from its middle and in the band, x = 325 is 75 away and inside the
    // hole.
    const struct {
        glm::ivec2 pixel;
        glm::vec4 colour;
        const char* where;
    } table[] = {
        {{140, 400}, kGreen, "the disc's middle"}, {{42, 400}, kGreen, "its edge"},  {{48, 308}, kSky, "its corner"},
        {{400, 400}, kSky, "the ring's middle"},   {{310, 400}, kGreen, "its band"}, {{325, 400}, kSky, "inside it"},
        {{308, 308}, kSky, "its corner"},
    };
    for (const auto& row : table) EXPECT_TRUE(Near(shot.Pixel(row.pixel.x, row.pixel.y), row.colour)) << row.where;
}

// The quads overlap from x = 150 to 200, and the second one pushed must win at 175.
TEST_F(RendererTest, LaterUiQuadsCoverEarlierOnes) {
    frame.uiQuads.push_back({{100.0f, 100.0f}, {200.0f, 200.0f}, kGreen});
    frame.uiQuads.push_back({{150.0f, 100.0f}, {250.0f, 200.0f}, kRed});
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(shot.Pixel(125, 150), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(175, 150), kRed));
}

TEST_F(RendererTest, LightsFacesTurnedTowardTheLight) {
    AddCube();
    EXPECT_TRUE(Near(PixelAt(DrawAndCapture(), glm::vec3(0.0f)), kRed)) << "lit from the camera's side";
    frame.light.direction = {0.0f, 0.0f, -1.0f};
    EXPECT_TRUE(Near(PixelAt(DrawAndCapture(), glm::vec3(0.0f)), kRed * 0.25f)) << "lit from behind: ambient only";
}

TEST_F(RendererTest, MoltenCubeSlumpsOntoItsBase) {
    // Raised so that the camera looks down on the cube and can see the flat puddle it melts into.
    LookFrom({0.0f, 3.0f, -4.0f});
    AddCube(0.0f);
    const Screenshot intact = DrawAndCapture();
    frame.meshes[0].blendWeight = 100.0f;
    const Screenshot molten = DrawAndCapture();

    // Seen from here, the sight line through the intact top passes behind the puddle.
    const glm::vec3 top(0.0f, 0.5f, 0.4f);
    // Twice as far out as the cube's side, which is at x = 0.5, and just above its base at y =
    // -0.5, so this point is bare until the melted shape spreads over it.
    const glm::vec3 puddleRim(1.0f, -0.48f, 0.0f);
    EXPECT_TRUE(IsInk(PixelAt(intact, top)));
    EXPECT_TRUE(Near(PixelAt(molten, top), kSky)) << "the top has sunk";
    EXPECT_TRUE(Near(PixelAt(intact, puddleRim), kSky));
    EXPECT_TRUE(IsInk(PixelAt(molten, puddleRim))) << "the puddle has spread";
    EXPECT_TRUE(IsInk(PixelAt(molten, glm::vec3(0.0f, -0.42f, 0.0f)))) << "the puddle's top faces up";
}

struct FogCase {
    const char* name;
    RenderFrame::Fog fog;
    glm::vec4 expected; // at the cube's centre, 4.5 units away
};

// GoogleTest finds this by name and prints the case's name in place of its raw bytes.
void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

constexpr glm::vec4 kFogGrey{0.6f, 0.6f, 0.6f, 1.0f};

class RendererFogTest : public RendererTest, public testing::WithParamInterface<FogCase> {};

// The face is 4.5 units away. Linear fog from 0 to 9 is half way there; exponential gives
// e^-(0.154 * 4.5), about 0.5; squared gives e^-(0.185 * 4.5)^2, also about 0.5. Half fog over the
// lit red makes (1.25 + 0.6) / 2 = 0.925 in red and 0.3 in green and blue.
INSTANTIATE_TEST_SUITE_P(
    Modes, RendererFogTest,
    testing::Values(FogCase{"Off", {false, RenderFrame::FogMode::Linear, kFogGrey, 0.0f, 1.0f, 1.0f}, kRed},
                    FogCase{"LinearBeforeStart", {true, RenderFrame::FogMode::Linear, kFogGrey, 10.0f, 20.0f}, kRed},
                    FogCase{"LinearPastEnd", {true, RenderFrame::FogMode::Linear, kFogGrey, 0.0f, 4.0f}, kFogGrey},
                    FogCase{"LinearHalfway",
                            {true, RenderFrame::FogMode::Linear, kFogGrey, 0.0f, 9.0f},
                            (kRed * 1.25f + kFogGrey) * 0.5f},
                    FogCase{"Exponential",
                            {true, RenderFrame::FogMode::Exponential, kFogGrey, 0, 0, 0.154f},
                            (kRed * 1.25f + kFogGrey) * 0.5f},
                    FogCase{"ExponentialSquared",
                            {true, RenderFrame::FogMode::ExponentialSquared, kFogGrey, 0, 0, 0.185f},
                            (kRed * 1.25f + kFogGrey) * 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(RendererFogTest, BlendsTowardTheFogColourWithDepth) {
    AddCube();
    frame.fog = GetParam().fog;
    // The lit red is 1.25 before the framebuffer clamps it; a half fog mixes that with the fog colour.
    glm::vec4 expected = GetParam().expected;
    EXPECT_TRUE(Near(PixelAt(DrawAndCapture(), glm::vec3(0.0f)), glm::min(expected, glm::vec4(1.0f)), 4));
}

TEST_F(RendererTest, SkyboxRunsFromGroundThroughHorizonToZenith) {
    frame.skybox = RenderFrame::Skybox{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {0.4f, 0.2f, 0.0f, 1.0f}};
    const Screenshot shot = DrawAndCapture();
    const int middle = shot.Width() / 2;
    // The camera looks level, so the horizon crosses the middle row.
    EXPECT_TRUE(Near(shot.Pixel(middle, shot.Height() / 2), frame.skybox->horizon, 6));
    // The top edge looks 30 degrees up, so sin 30 = 0.5 of the way to the zenith before the sqrt shaping.
    const glm::vec4 top = glm::mix(frame.skybox->horizon, frame.skybox->zenith, std::sqrt(0.5f));
    const glm::vec4 bottom = glm::mix(frame.skybox->horizon, frame.skybox->ground, std::sqrt(0.5f));
    EXPECT_TRUE(Near(shot.Pixel(middle, shot.Height() - 1), top, 6));
    EXPECT_TRUE(Near(shot.Pixel(middle, 0), bottom, 6));
}

TEST_F(RendererTest, ParticlesAreRoundBillboardsHiddenBehindMeshes) {
    AddCube();
    // The size is the full width, so this disc has a radius of 0.5. The point checked at its
    // corner is 0.45 off both ways, about 0.64 away: inside the billboard's square but outside the
    // disc.
    frame.particles.push_back({{0.0f, 1.5f, 0.0f}, 1.0f, {0.0f, 0.0f, 1.0f, 1.0f}});
    frame.particles.push_back({{0.0f, 0.0f, 2.0f}, 0.5f, kGreen}); // behind the cube
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(PixelAt(shot, {0.0f, 1.5f, 0.0f}), {0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(Near(PixelAt(shot, {0.45f, 1.95f, 0.0f}), kSky)) << "a disc leaves its square's corners empty";
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f)), kRed));
}

// The mesh asset takes the place of the primitive, whose kind is then ignored. Cyan vertices times
// a yellow draw colour leave green alone: (0, 1, 1) * (1, 1, 0) = (0, 1, 0).
TEST_F(RendererTest, MeshAssetsDrawInTheirVertexColoursTimesTheirOwn) {
    MeshData cube = PrimitiveMesh::Get(PrimitiveMesh::Kind::Cube);
    cube.colors.assign(cube.positions.size(), glm::vec4(0.0f, 1.0f, 1.0f, 1.0f));
    // The frame holds just a pointer to the mesh data, so the local cube has to live until the
    // draw is done.
    frame.meshes.push_back({PrimitiveMesh::Kind::Sphere, 0.0f, glm::mat4(1.0f), glm::vec4(1.0f, 1.0f, 0.0f, 1.0f),
                            glm::vec3(0.0f), &cube, 7});
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f)), kGreen));
    // A sphere would leave the cube's corner empty.
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.45f, 0.45f, -0.5f)), kGreen));
}

TEST_F(RendererTest, EmissionAndTheMoltenGlowLightFacesTheSunMisses) {
    frame.light.direction = {0.0f, 0.0f, -1.0f}; // from behind the cube: ambient only on the face we see
    AddCube(0.0f, glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
    frame.meshes[0].emission = {0.5f, 0.0f, 0.0f};
    // Ambient light gives 0.4 * 0.25 = 0.1 in each channel, and the emission adds 0.5 to red.
    EXPECT_TRUE(Near(PixelAt(DrawAndCapture(), glm::vec3(0.0f)), glm::vec4(0.6f, 0.1f, 0.1f, 1.0f)));
    frame.meshes[0].emission = glm::vec3(0.0f);
    frame.meshes[0].blendWeight = 100.0f;
    LookFrom({0.0f, 3.0f, -4.0f});
    const glm::u8vec4 molten = PixelAt(DrawAndCapture(), glm::vec3(0.0f, -0.42f, 0.0f));
    // Ambient light alone would give the grey puddle a red of about 26, so a value over 160 has to
    // come from its own glow.
    EXPECT_GT(molten.r, 160) << "a molten puddle glows though no sunlight reaches it";
}

// On a small ground and on one too wide for the smaller map (which takes the larger).
class RendererShadowTest : public RendererTest, public testing::WithParamInterface<float> {};

INSTANTIATE_TEST_SUITE_P(Grounds, RendererShadowTest, testing::Values(1.0f, 12.0f));

// The sun shines straight down, so the raised cube's shadow lies directly beneath it, where the
// ground keeps just the ambient quarter. Two units to the side the ground gets the full 1.25 and
// shows as white.
TEST_P(RendererShadowTest, TheSunCastsShadowsOfClosedShapesOntoTheGround) {
    LookFrom({0.0f, 3.0f, -6.0f});
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.meshes.push_back(
        {PrimitiveMesh::Kind::Plane, 0.0f, glm::scale(glm::mat4(1.0f), glm::vec3(GetParam())), glm::vec4(1.0f)});
    frame.meshes.push_back(
        {PrimitiveMesh::Kind::Cube, 0.0f, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), kRed});
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f)), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f), 6)) << "under the cube";
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(2.0f, 0.0f, 0.0f)), glm::vec4(1.0f))) << "in the sun";
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f, 2.5f, 0.0f)), kRed)) << "the ground casts nothing on the cube";
}

// The shadow map is kept while nothing that casts moves; the shadow moves with its caster the frame it does.
TEST_F(RendererTest, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
    LookFrom({0.0f, 3.0f, -6.0f});
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.meshes.push_back({PrimitiveMesh::Kind::Plane, 0.0f, glm::mat4(1.0f), glm::vec4(1.0f)});
    frame.meshes.push_back(
        {PrimitiveMesh::Kind::Cube, 0.0f, glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}), kRed});
    renderer->SetStatsEnabled(true);
    // Three equal frames: the first has to draw the map and the other two may reuse it.
    for (int i = 0; i < 3; ++i) DrawAndCapture();
    RenderStats stats = renderer->TakeStats();
    EXPECT_EQ(stats.frames, 3);
    EXPECT_EQ(stats.shadowRedraws, 1);
    EXPECT_GT(stats.milliseconds[RenderStats::Opaque], 0.0);

    frame.meshes[1].model = glm::translate(glm::mat4(1.0f), {2.0f, 2.0f, 0.0f});
    const Screenshot moved = DrawAndCapture();
    // Taking the stats also starts them afresh, so this counts the one frame since the last call,
    // not two redraws in total.
    EXPECT_EQ(renderer->TakeStats().shadowRedraws, 1);
    EXPECT_TRUE(Near(PixelAt(moved, glm::vec3(0.0f)), glm::vec4(1.0f))) << "where the cube stood is in the sun";
    EXPECT_TRUE(Near(PixelAt(moved, glm::vec3(2.0f, 0.0f, 0.0f)), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f), 6));
}

// The sun's box is fitted to what is seen, not to the camera: a camera gliding over still casters keeps the map, and a
// caster that moves has only its own spot drawn again, the other shadows staying where they fell.
TEST_F(RendererTest, TheShadowMapHoldsWhileTheCameraMovesAndRedrawsOnlyWhereACasterMoved) {
    LookFrom({0.0f, 3.0f, -6.0f});
    frame.light.direction = {0.0f, -1.0f, 0.0f};
    frame.meshes.push_back({PrimitiveMesh::Kind::Plane, 0.0f, glm::mat4(1.0f), glm::vec4(1.0f)});
    for (const float x : {-2.0f, 2.0f})
        frame.meshes.push_back(
            {PrimitiveMesh::Kind::Cube, 0.0f, glm::translate(glm::mat4(1.0f), {x, 2.0f, 0.0f}), kRed});
    renderer->SetStatsEnabled(true);
    DrawAndCapture();
    const RenderStats first = renderer->TakeStats();
    EXPECT_EQ(first.shadowRedraws, 1);
    // A short glide that keeps the same casters and ground in view.
    LookFrom({0.5f, 3.2f, -6.0f});
    DrawAndCapture();
    EXPECT_EQ(renderer->TakeStats().shadowRedraws, 0) << "the camera moved, nothing that casts did";

    // Mesh 0 is the ground and mesh 1 the cube at x = -2, so this moves the right-hand cube two
    // units away from the camera and leaves the other alone.
    frame.meshes[2].model = glm::translate(glm::mat4(1.0f), {2.0f, 2.0f, 2.0f});
    const Screenshot moved = DrawAndCapture();
    const RenderStats stats = renderer->TakeStats();
    EXPECT_EQ(stats.shadowRedraws, 1);
    // The first frame drew the whole map. Redrawing it all for one moved cube would give the same
    // picture, so the count of texels is what tells the two apart.
    EXPECT_LT(stats.shadowTexels, first.shadowTexels / 4) << "only round the cube that moved";
    const glm::vec4 shade(0.25f, 0.25f, 0.25f, 1.0f);
    EXPECT_TRUE(Near(PixelAt(moved, {-2.0f, 0.0f, 0.0f}), shade, 6)) << "the still cube's shadow stays";
    EXPECT_TRUE(Near(PixelAt(moved, {2.0f, 0.0f, 0.0f}), glm::vec4(1.0f))) << "where the cube stood is in the sun";
    EXPECT_TRUE(Near(PixelAt(moved, {2.0f, 0.0f, 2.0f}), shade, 6)) << "its shadow went with it";
}

// At half scale the world is drawn at half the size and stretched: the same picture, softer; the UI stays sharp.
TEST_F(RendererTest, AtARenderScaleTheWorldIsDrawnSmallerAndStretchedUnderAFullSizeUi) {
    AddCube();
    frame.uiQuads.push_back({{40.0f, 700.0f}, {240.0f, 800.0f}, kGreen});
    renderer->SetStatsEnabled(true);
    renderer->SetRenderScale(0.5f);
    const Screenshot shot = DrawAndCapture();
    const RenderStats stats = renderer->TakeStats();
    // Half the size is rounded up, so an odd width or height still covers its last pixel.
    EXPECT_EQ(stats.sceneWidth, (size.x + 1) / 2);
    EXPECT_EQ(stats.sceneHeight, (size.y + 1) / 2);
    ASSERT_EQ(shot.Width(), size.x);
    EXPECT_TRUE(Near(PixelAt(shot, glm::vec3(0.0f)), kRed));
    EXPECT_TRUE(Near(shot.Pixel(0, 0), kSky));
    EXPECT_TRUE(Near(shot.Pixel(40, 750), kGreen)) << "the quad's very first column";
    EXPECT_TRUE(Near(shot.Pixel(39, 750), kSky)) << "and none before it";
    // Without the quad the cube is the only ink, so the two boxes compare the world alone.
    frame.uiQuads.clear();
    const PixelBox half = InkBox(DrawAndCapture());
    renderer->SetRenderScale(1.0f);
    const PixelBox full = InkBox(DrawAndCapture());
    ASSERT_FALSE(full.Empty());
    // One pixel of the half-size picture covers two on screen, so an edge may shift by that much.
    EXPECT_LE(std::abs(half.min.x - full.min.x), 2);
    EXPECT_LE(std::abs(half.max.y - full.max.y), 2);
}

TEST_F(RendererTest, MeshesAreLeftOutOnlyWhenNeitherTheyNorTheirShadowsCanBeSeen) {
    LookFrom({0.0f, 3.0f, -6.0f});
    // Falling one unit carries a shadow one unit toward the camera. The block's middle at (-1.5,
    // 5, 9) thus throws its shadow on the ground at (-1.5, 0, 4), although the block itself is
    // above the view.
    frame.light.direction = glm::normalize(glm::vec3(0.0f, -1.0f, -1.0f)); // shadows fall toward the camera
    frame.meshes.push_back({PrimitiveMesh::Kind::Plane, 0.0f, glm::mat4(1.0f), glm::vec4(1.0f)});
    // A long bar whose middle is far off to the side, and a block out of sight behind the top of the picture.
    frame.meshes.push_back({PrimitiveMesh::Kind::Cube, 0.0f,
                            glm::scale(glm::translate(glm::mat4(1.0f), {10.4f, 0.5f, 0.0f}), {20.0f, 1.0f, 1.0f}),
                            kRed});
    frame.meshes.push_back({PrimitiveMesh::Kind::Cube, 0.0f,
                            glm::scale(glm::translate(glm::mat4(1.0f), {-1.5f, 5.0f, 9.0f}), {1.5f, 1.0f, 1.5f}),
                            kGreen});
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(PixelAt(shot, {1.0f, 0.5f, -0.5f}), kRed * 0.25f)) << "the bar's end shows, its face in the shade";
    EXPECT_TRUE(Near(PixelAt(shot, {-1.5f, 0.0f, 4.0f}), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f), 8))
        << "the hidden block's shadow falls in view";
    // The light meets the ground at 45 degrees, giving 0.707 on top of the ambient 0.25.
    EXPECT_TRUE(Near(PixelAt(shot, {1.5f, 0.0f, 4.0f}), glm::vec4(0.25f + 0.707f), 8))
        << "beside it the ground is in the sun";
}

TEST_F(RendererTest, GlowingParticlesAddTheirLightAndStreaksFadeTowardTheirTail) {
    const glm::vec4 ember{0.3f, 0.2f, 0.0f, 1.0f};
    // The same glow twice in the same place: the sky (0.2, 0.4, 0.8) plus twice (0.3, 0.2, 0) is
    // an even 0.8. Blending one over the other would not reach that sum.
    frame.glowParticles.push_back({{0.0f, 1.0f, 0.0f}, 0.6f, ember});
    frame.glowParticles.push_back({{0.0f, 1.0f, 0.0f}, 0.6f, ember});
    // The position is the head and the streak points the way it travels, so the tail is at 0.5 - 1
    // = -0.5. The samples at 0.4 and -0.4 lie just inside the two ends, and 0.7 lies ahead of the
    // head.
    frame.glowParticles.push_back({{0.5f, -1.0f, 0.0f}, 0.1f, glm::vec4(1.0f), {1.0f, 0.0f, 0.0f}});
    const Screenshot shot = DrawAndCapture();
    EXPECT_TRUE(Near(PixelAt(shot, {0.0f, 1.0f, 0.0f}), glm::min(kSky + 2.0f * ember, glm::vec4(1.0f)), 6))
        << "two glows add up over the sky";
    const glm::u8vec4 head = PixelAt(shot, {0.4f, -1.0f, 0.0f});
    const glm::u8vec4 tail = PixelAt(shot, {-0.4f, -1.0f, 0.0f});
    EXPECT_GT(head.r, tail.r + 60);
    EXPECT_GT(tail.r, Bytes(kSky).r) << "the tail still glows a little";
    EXPECT_TRUE(Near(PixelAt(shot, {0.0f, -0.8f, 0.0f}), kSky)) << "a streak is as narrow as its size";
    EXPECT_TRUE(Near(PixelAt(shot, {0.7f, -1.0f, 0.0f}), kSky)) << "nothing ahead of the head";
}

struct AnchorCase {
    TextAlignment anchor;
    glm::vec2 spread; // where the ink lies from the anchor point: -1 below/left of it, 1 above/right, 0 around it
};

class RendererTextTest : public RendererTest, public testing::WithParamInterface<AnchorCase> {};

INSTANTIATE_TEST_SUITE_P(Anchors, RendererTextTest,
                         testing::Values(AnchorCase{TextAlignment::LowerLeft, {1, 1}},
                                         AnchorCase{TextAlignment::UpperRight, {-1, -1}},
                                         AnchorCase{TextAlignment::MiddleCenter, {0, 0}},
                                         AnchorCase{TextAlignment::UpperCenter, {0, -1}}));

TEST_P(RendererTextTest, PlacesTheTextBoxByItsAnchor) {
    const glm::vec2 at(270.0f, 480.0f);
    frame.screenTexts.push_back({"Hello", at, 64.0f, glm::vec4(1.0f), GetParam().anchor});
    const PixelBox ink = InkBox(DrawAndCapture());
    ASSERT_FALSE(ink.Empty());
    const glm::vec2 spread = GetParam().spread;
    for (int axis = 0; axis < 2; ++axis) {
        if (spread[axis] > 0) {
            EXPECT_GE(ink.min[axis], at[axis] - 1) << "axis " << axis;
        } else if (spread[axis] < 0) {
            // For a spread of -1 the ink must end at the anchor, with one pixel allowed for
            // rounding and soft edges.
            EXPECT_LE(ink.max[axis], at[axis] + 1) << "axis " << axis;
        } else {
            // Wider than the other checks because it is the text's box that is centred, and the
            // ink need not sit in the middle of that box.
            EXPECT_NEAR((ink.min[axis] + ink.max[axis]) * 0.5f, at[axis], 12.0f) << "axis " << axis;
        }
    }
    EXPECT_LE(ink.max.y - ink.min.y, 64) << "a single line no taller than its size";
    EXPECT_GT(ink.max.x - ink.min.x, 100) << "five letters at 64 pixels";
}

TEST_F(RendererTest, AHigherUiLayerCoversALowerLayersTexts) {
    frame.screenTexts.push_back({"HHHH", {270.0f, 480.0f}, 120.0f, glm::vec4(1.0f), TextAlignment::MiddleCenter});
    frame.uiQuads.push_back({{100.0f, 380.0f}, {440.0f, 580.0f}, kGreen});
    // Counts the nearly white pixels within the quad's rectangle, which is where the letters would
    // show through.
    const auto white = [](const Screenshot& shot) {
        int count = 0;
        for (int y = 380; y < 580; ++y)
            for (int x = 100; x < 440; ++x) count += Near(shot.Pixel(x, y), glm::vec4(1.0f), 40) ? 1 : 0;
        return count;
    };
    EXPECT_GT(white(DrawAndCapture()), 500) << "one layer: its texts over its quads";
    // Within one layer texts go over quads whatever the order they were added in, so raising the
    // quad's layer is what lets it hide the text.
    frame.uiQuads[0].layer = 1;
    EXPECT_EQ(white(DrawAndCapture()), 0) << "the quad's layer is above the text's";
}

TEST_F(RendererTest, ATextWiderThanItsLimitShrinksToIt) {
    frame.screenTexts.push_back({"0.7324073", {400.0f, 480.0f}, 64.0f, glm::vec4(1.0f), TextAlignment::MiddleRight});
    const PixelBox free = InkBox(DrawAndCapture());
    frame.screenTexts[0].maxWidth = 150.0f;
    const PixelBox fitted = InkBox(DrawAndCapture());
    ASSERT_GT(free.max.x - free.min.x, 200) << "nine characters at 64 pixels";
    EXPECT_LE(fitted.max.x - fitted.min.x, 150);
    // Guards against shrinking too far: the text should nearly fill its limit of 150.
    EXPECT_GT(fitted.max.x - fitted.min.x, 120);
    EXPECT_NEAR(fitted.max.x, free.max.x, 2) << "still anchored on its right";
    frame.screenTexts[0].maxWidth = 1000.0f;
    EXPECT_EQ(InkBox(DrawAndCapture()).max.x - InkBox(DrawAndCapture()).min.x, free.max.x - free.min.x)
        << "a text within its limit keeps its size";
}

TEST_F(RendererTest, ATextShadowIsADarkCopyDownAndToTheRight) {
    frame.screenTexts.push_back({"Level 1", {270.0f, 480.0f}, 64.0f, glm::vec4(1.0f), TextAlignment::MiddleCenter});
    const PixelBox plain = InkBox(DrawAndCapture());
    frame.screenTexts[0].shadow = true;
    const PixelBox shaded = InkBox(DrawAndCapture());
    ASSERT_FALSE(plain.Empty());
    // The copy adds ink to the right and below, so the left and top edges of the box must stay
    // exactly where they were without it.
    EXPECT_EQ(shaded.min.x, plain.min.x);
    EXPECT_GT(shaded.max.x, plain.max.x);
    EXPECT_EQ(shaded.max.y, plain.max.y) << "the copy sits lower, below the text's top";
    EXPECT_LT(shaded.min.y, plain.min.y);
}

TEST_F(RendererTest, TextLinesStackDownward) {
    frame.screenTexts.push_back({"A\nB", {270.0f, 480.0f}, 40.0f, glm::vec4(1.0f), TextAlignment::UpperCenter});
    const PixelBox ink = InkBox(DrawAndCapture());
    ASSERT_FALSE(ink.Empty());
    // The anchor is the top of the whole block, so both lines must hang below y = 480.
    EXPECT_LE(ink.max.y, 480);
    EXPECT_GT(ink.max.y - ink.min.y, 60) << "two lines of 40 pixels";
}

TEST_F(RendererTest, WorldTextShrinksWithDistance) {
    frame.worldTexts.push_back({"H", {0.0f, 0.0f, 0.0f}, 1.0f, glm::vec4(1.0f)});
    const PixelBox near = InkBox(DrawAndCapture());
    // Moves the text from 5 to 10 units away, so its height on screen should halve.
    frame.worldTexts[0].position = {0.0f, 0.0f, 5.0f};
    const PixelBox far = InkBox(DrawAndCapture());
    ASSERT_FALSE(near.Empty());
    ASSERT_FALSE(far.Empty());
    const glm::ivec2 centre = Project(glm::vec3(0.0f));
    EXPECT_NEAR((near.min.x + near.max.x) * 0.5f, centre.x, 3.0f);
    EXPECT_NEAR((near.min.y + near.max.y) * 0.5f, centre.y, 12.0f);
    EXPECT_NEAR(float(near.max.y - near.min.y) / float(far.max.y - far.min.y), 2.0f, 0.2f);
}

TEST_F(RendererTest, WorldTextBehindTheCameraIsNotDrawn) {
    // The camera stands at z = -5, so this is 3 units behind it. Without a check the projection
    // would mirror it back into view.
    frame.worldTexts.push_back({"H", {0.0f, 0.0f, -8.0f}, 1.0f, glm::vec4(1.0f)});
    EXPECT_TRUE(InkBox(DrawAndCapture()).Empty());
}

TEST_F(RendererTest, WorldQuadsHangAtTheirPlaceFilledAndShrinkWithDistance) {
    // A bar 2 units wide and 0.5 tall, its pivot at its centre, half filled from the left.
    frame.worldQuads.push_back(
        {{0.0f, 1.0f, 0.0f}, {{-1.0f, -0.25f}, {1.0f, 0.25f}, kGreen, RenderFrame::FillMethod::Horizontal, 0.5f}});
    const Screenshot near = DrawAndCapture();
    const PixelBox box = InkBox(near);
    ASSERT_FALSE(box.Empty());
    const glm::ivec2 left = Project({-1.0f, 1.0f, 0.0f});
    const glm::ivec2 centre = Project({0.0f, 1.0f, 0.0f});
    const glm::ivec2 top = Project({0.0f, 1.25f, 0.0f});
    EXPECT_NEAR(box.min.x, left.x, 2);
    EXPECT_NEAR(box.max.x, centre.x, 2) << "the right half is unfilled";
    EXPECT_NEAR(box.max.y, top.y, 2);
    EXPECT_TRUE(Near(PixelAt(near, {-0.5f, 1.0f, 0.0f}), kGreen));

    frame.worldQuads[0].position = {0.0f, 1.0f, 5.0f};
    const PixelBox far = InkBox(DrawAndCapture());
    ASSERT_FALSE(far.Empty());
    EXPECT_NEAR(float(box.max.x - box.min.x) / float(far.max.x - far.min.x), 2.0f, 0.1f);

    frame.worldQuads[0].position = {0.0f, 1.0f, -8.0f};
    EXPECT_TRUE(InkBox(DrawAndCapture()).Empty()) << "behind the camera";
}

TEST_F(RendererTest, DrawsTheGuiFrameOverTheScene) {
    renderer->BeginGui();
    ImGui::SetNextWindowPos({20.0f, 20.0f});
    ImGui::SetNextWindowSize({200.0f, 120.0f});
    ImGui::Begin("Panel");
    ImGui::Text("Hello");
    ImGui::End();
    const Screenshot shot = DrawAndCapture();
    // ImGui counts from the top-left.
    EXPECT_TRUE(IsInk(shot.Pixel(120, shot.Height() - 100)));
    EXPECT_TRUE(Near(shot.Pixel(300, shot.Height() - 100), kSky));
    // No new GUI frame is opened before this draw, so the panel must be gone.
    EXPECT_TRUE(Near(DrawAndCapture().Pixel(120, shot.Height() - 100), kSky)) << "a GUI frame is drawn once";
}

TEST_F(RendererTest, OpeningTwoGuiFramesIsAnError) {
    renderer->BeginGui();
    EXPECT_THROW(renderer->BeginGui(), std::logic_error);
    // Uses up the GUI frame that is still open, so the test does not end in the middle of one.
    renderer->Draw(frame);
}

TEST_F(RendererTest, RejectsFramesWithValuesOutOfRange) {
    // Each case breaks one value and names the text expected in the error. Blend weights run from
    // 0 to 100 and fill amounts from 0 to 1. The first case adds a good mesh before the bad one to
    // show that the message counts from zero: the second mesh is "mesh draw 1".
    const std::vector<std::pair<std::function<void(RenderFrame&)>, const char*>> cases{
        {[](RenderFrame& f) {
             f.meshes.push_back({PrimitiveMesh::Kind::Cube});
             f.meshes.push_back({PrimitiveMesh::Kind::Sphere, 101.0f});
         },
         "mesh draw 1 has blend weight 101"},
        {[](RenderFrame& f) {
             f.uiQuads.push_back({{0, 0}, {1, 1}, kRed, RenderFrame::FillMethod::Radial, 1.5f});
         },
         "UI quad 0 has fill amount 1.5"},
        {[](RenderFrame& f) {
             f.worldQuads.push_back({{0, 0, 0}, {{0, 0}, {1, 1}, kRed, RenderFrame::FillMethod::Horizontal, -0.5f}});
         },
         "world quad 0 has fill amount -0.5"},
        {[](RenderFrame& f) { f.light.direction = glm::vec3(0.0f); }, "light direction is zero"},
    };
    for (const auto& [breakFrame, message] : cases) {
        // A fresh copy for each case, so one broken value cannot cause the next case's error.
        RenderFrame broken = frame;
        breakFrame(broken);
        EXPECT_THAT([&] { renderer->Draw(broken); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(message)));
    }
}

TEST_F(RendererTest, SecondRendererIsRefused) { EXPECT_THROW(Renderer another(*window), std::logic_error); }

TEST_F(RendererTest, ScreenshotPngHasTheTopRowFirst) {
    // Covers the upper half of the screen in coordinates that count up from the bottom, so a
    // picture written without flipping would start with sky.
    frame.uiQuads.push_back({{0.0f, 480.0f}, {540.0f, 960.0f}, kGreen});
    const Screenshot shot = DrawAndCapture();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("meltfire-render-" + std::to_string(getpid()) + ".png");
    shot.WritePng(path.string());
    int width = 0, height = 0, channels = 0;
    unsigned char* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    // Removed before the checks, so a failing assertion leaves no file behind. The pixels are
    // already in memory.
    std::filesystem::remove(path);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, shot.Width());
    EXPECT_EQ(height, shot.Height());
    const auto pngPixel = [&](int x, int row) {
        // Four channels were asked for, so each pixel takes four bytes whatever the file holds,
        // and row 0 is the first row of the file.
        const unsigned char* p = png + (static_cast<std::size_t>(row) * width + x) * 4;
        return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(Near(pngPixel(10, 0), kGreen)) << "the first row of the file is the top of the screen";
    EXPECT_TRUE(Near(pngPixel(10, height - 1), kSky));
    EXPECT_EQ(pngPixel(10, 0).a, 255);
    stbi_image_free(png);

    // A disk that fills up mid-write, as a file size limit makes it.
    std::ofstream(path) << "the previous picture";
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Lowers just the soft limit, to 64 bytes. The hard limit stays, because an ordinary process
    // could not raise it again afterwards.
    const rlimit tight{64, limit.rlim_max};
    // Writing past the limit sends SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, which is what WritePng has to report.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    EXPECT_THAT([&] { shot.WritePng(path.string()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("File too large")));
    // Put back before anything else is written, since the limit holds for the whole process and
    // would hit later tests too.
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, previousHandler);
    std::ifstream previous(path);
    // A failed write must leave the old picture whole, so the new one may not be written straight
    // over it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "the previous picture");
    std::filesystem::remove(path);
    // Searching backwards from position 0 tests for a prefix, so this finds leftover files named
    // after the picture with something added, such as a half-written temporary.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path()))
        EXPECT_EQ(entry.path().string().rfind(path.string(), 0), std::string::npos) << "left " << entry.path();

    EXPECT_THAT([&] { shot.WritePng("/nonexistent-folder/shot.png"); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("/nonexistent-folder/shot.png")));
    EXPECT_THROW(shot.Pixel(shot.Width(), 0), std::out_of_range);
}

// Resident set size in bytes, as the kernel counts it.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    // The first two numbers of statm are the total and the resident size, both in pages. If the
    // file cannot be read they stay zero and so does the result.
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

TEST_F(RendererTest, OffscreenFramesKeepResidentMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer holds freed memory in quarantine, so resident memory grows by design";
#endif
    for (int i = 0; i < 8; ++i)
        frame.meshes.push_back({PrimitiveMesh::Kind::Cube, 0.0f,
                                glm::translate(glm::mat4(1.0f), glm::vec3(float(i) - 4.0f, 0.0f, 0.0f)), kRed});
    frame.uiQuads.push_back({{40.0f, 700.0f}, {240.0f, 800.0f}, kGreen});
    frame.screenTexts.push_back({"Level 1", {270.0f, 900.0f}, 40.0f});
    const auto draw = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer->Draw(frame);
            window->SwapBuffers();
        }
    };
    // A warm-up, so that what is allocated once, such as glyphs and buffers, is already counted in
    // the first reading.
    draw(200);
    const std::size_t early = ResidentBytes();
    draw(1800);
    const std::size_t late = ResidentBytes();
    // Spread over 1800 frames, 16 MB is about 9 KB a frame, so a steady leak larger than that
    // fails the test while ordinary allocator noise does not.
    EXPECT_LT(late, early + (16u << 20)) << "grew from " << (early >> 20) << " MB to " << (late >> 20) << " MB";
}

} // namespace
} // namespace ember
