// What the scene hands the renderer, read headless: no window is needed to fill a frame.
#include "ember/render/SceneRenderer.h"

#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ember {
namespace {

// Shared by the first and last tests. The switched-off objects are decoys: "Switched Off Sun"
// comes before the real sun with intensity 9, and "Hidden" carries a second mesh, so a renderer
// that ignored the active flag would change the numbers checked below.
constexpr const char* kScene = R"({"objects": [
  {"id": "cam", "name": "Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -5]},
   "components": [{"type": "Camera"}]},
  {"id": "off", "name": "Switched Off Sun", "active": false, "components": [{"type": "Light", "intensity": 9}]},
  {"id": "sun", "name": "Sun", "transform": {"localRotation": [90, 0, 0]},
   "components": [{"type": "Light", "color": [1, 0.5, 0.25], "intensity": 2}]},
  {"id": "shown", "name": "Shown", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": [0, 1, 0],
   "blendShapeWeight": 40}]},
  {"id": "hidden", "name": "Hidden", "active": false, "components": [{"type": "MeshRenderer", "mesh": "Quad"}]},
  {"id": "label", "name": "World Label", "transform": {"localPosition": [1, 2, 3]},
   "components": [{"type": "Text", "text": "hot", "fontSize": 0.5}]},
  {"id": "canvas", "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"id": "timer", "name": "Timer", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
      {"type": "Image", "fillMethod": "Radial", "fillOrigin": "End", "fillAmount": 0.3, "cornerRadius": 40,
       "borderWidth": 12}]},
    {"id": "title", "name": "Title", "components": [
      {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [200, 100]},
      {"type": "Text", "text": "Level 1", "fontSize": 40}]}]}
]})";

TEST(SceneRenderer, GathersWhatIsActiveFromTheScene) {
    testing_support::TestWorld world;
    Screen::SetResolution(540, 960); // half the canvas's reference size
    ContentLoader loader(std::filesystem::temp_directory_path());
    loader.LoadSceneText("scenes/Frame.json", kScene);
    loader.ThrowIfErrors();
    // The world is stepped once, by a sixtieth of a second, before the frame is filled.
    world.Step(1.0 / 60);

    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();

    // The first light that is on, shining along its forward axis (pitched straight down).
    EXPECT_NEAR(frame.light.direction.y, -1.0f, 1e-5f);
    // 2 and not 9: taking the first light in the scene without looking at its active flag would
    // give 9.
    EXPECT_FLOAT_EQ(frame.light.intensity, 2.0f);
    EXPECT_FLOAT_EQ(frame.light.color.g, 0.5f);

    // Asserted, since the next lines index the list. A count of one also shows that the inactive
    // Quad was left out.
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, PrimitiveMesh::Kind::Cylinder);
    EXPECT_FLOAT_EQ(frame.meshes[0].blendWeight, 40.0f);
    // The scene gives three colour components; the alpha comes out as 1.
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(0, 1, 0, 1));

    // Only the timer has an Image. The title is on the same canvas but has only a Text, so it
    // shows up in screenTexts instead.
    ASSERT_EQ(frame.uiQuads.size(), 1u);
    const RenderFrame::UiQuad& timer = frame.uiQuads[0];
    EXPECT_EQ(timer.fillMethod, RenderFrame::FillMethod::Radial);
    EXPECT_TRUE(timer.fillFromEnd);
    EXPECT_FLOAT_EQ(timer.fillAmount, 0.3f);
    // Both anchors sit at 0.5, so sizeDelta is the whole size: 200 by 100 canvas units, halved to
    // 100 by 50 at this resolution.
    EXPECT_FLOAT_EQ(timer.max.x - timer.min.x, 100.0f);
    EXPECT_FLOAT_EQ(timer.max.y - timer.min.y, 50.0f);
    EXPECT_FLOAT_EQ(timer.cornerRadius, 20.0f) << "canvas units, drawn at half size like the rectangle";
    EXPECT_FLOAT_EQ(timer.borderWidth, 6.0f);

    ASSERT_EQ(frame.screenTexts.size(), 1u);
    EXPECT_EQ(frame.screenTexts[0].text, "Level 1");
    // The font size shrinks with the canvas as well: 40 * 0.5 = 20.
    EXPECT_FLOAT_EQ(frame.screenTexts[0].size, 20.0f);
    // The label has no canvas above it, so it lands here with its place in the world, and its size
    // of 0.5 is not touched by the screen's scale.
    ASSERT_EQ(frame.worldTexts.size(), 1u);
    EXPECT_EQ(frame.worldTexts[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(frame.worldTexts[0].size, 0.5f);
}

TEST(SceneRenderer, ImagesUnderNoCanvasHangInTheWorldOverWhatCarriesThem) {
    testing_support::TestWorld world;
    ContentLoader loader(std::filesystem::temp_directory_path());
    // Fill is stretched over Bar by its anchors, then narrowed by sizeDelta: 1.2 - 0.2 = 1.0 wide
    // and 0.2 high, before the boss's scale of 2 makes it 2.0 by 0.4.
    loader.LoadSceneText("scenes/Bars.json", R"({"objects": [
      {"name": "Boss", "transform": {"localPosition": [3, 0, 10], "localScale": [2, 2, 2]}, "children": [
        {"name": "Bar", "transform": {"localPosition": [0, 2.5, 0]}, "components": [
          {"type": "RectTransform", "sizeDelta": [1.2, 0.2]}, {"type": "Image", "color": [0, 0, 0, 0.5]}],
         "children": [
          {"name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-0.2, 0]},
            {"type": "Image", "fillAmount": 0.4}]}]}]}
    ]})");
    loader.ThrowIfErrors();
    world.Step(1.0 / 60);

    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();
    EXPECT_TRUE(frame.uiQuads.empty());
    ASSERT_EQ(frame.worldQuads.size(), 2u);
    // The parent comes before its child, so the fill is drawn over its backing.
    const RenderFrame::WorldQuad& bar = frame.worldQuads[0];
    const RenderFrame::WorldQuad& fill = frame.worldQuads[1];
    // Both hang from the bar's place, in world units grown by the boss's scale.
    EXPECT_EQ(bar.position, glm::vec3(3, 5, 10));
    // The height is the bar's local 2.5 times the boss's scale of 2, giving 5. Fill adds no offset
    // of its own.
    EXPECT_EQ(fill.position, glm::vec3(3, 5, 10));
    // Corners are measured from the quad's position, not from the world's origin: 1.2 * 2 / 2 =
    // 1.2 to either side.
    EXPECT_NEAR(bar.quad.min.x, -1.2f, 1e-3f);
    EXPECT_NEAR(bar.quad.max.y, 0.2f, 1e-3f);
    EXPECT_NEAR(fill.quad.min.x, -1.0f, 1e-3f);
    EXPECT_NEAR(fill.quad.max.x, 1.0f, 1e-3f);
    EXPECT_NEAR(fill.quad.min.y, -0.2f, 1e-3f);
    // The fill amount travels beside the rectangle, which keeps its full width from -1 to 1 and is
    // not cut down to 40 percent.
    EXPECT_FLOAT_EQ(fill.quad.fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(bar.quad.color.a, 0.5f);
}

TEST(SceneRenderer, BarsInTheWorldAreHandedOverFarToNear) {
    testing_support::TestWorld world;
    ContentLoader loader(std::filesystem::temp_directory_path());
    // Placed near, far, middle; the camera looks along +z from behind them all.
    const auto bar = [](const char* name, float z, float fill) {
        // Builds one bar as an object at depth z, holding a half-transparent backing whose child
        // is the fill. Only the fill sets fillAmount, which tells the two apart in the checks.
        return std::string(R"({"name": ")") + name + R"(", "transform": {"localPosition": [0, 0, )" +
               std::to_string(z) + R"(]}, "children": [{"components": [{"type": "RectTransform", "sizeDelta": [1, 0.2]},
               {"type": "Image", "color": [0, 0, 0, 0.5]}], "children": [{"components": [{"type": "RectTransform",
               "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image", "fillAmount": )" +
               std::to_string(fill) + "}]}]}]}";
    };
    // Near, Far, Middle is far-to-near neither forwards nor backwards, so neither scene order nor
    // its reverse can pass. From the camera at z = -5 the distances are 7, 35 and 15.
    loader.LoadSceneText("scenes/Bars.json", std::string(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 0, -5]},
       "components": [{"type": "Camera"}]}, )") + bar("Near", 2, 0.1f) +
                                                 ", " + bar("Far", 30, 0.3f) + ", " + bar("Middle", 10, 0.2f) + "]}");
    loader.ThrowIfErrors();
    world.Step(1.0 / 60);

    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();
    // Three bars of two quads each.
    ASSERT_EQ(frame.worldQuads.size(), 6u);
    // Each bar's backing first, then its fill, the farthest bar first.
    const float expected[][2] = {{30, 1.0f}, {30, 0.3f}, {10, 1.0f}, {10, 0.2f}, {2, 1.0f}, {2, 0.1f}};
    for (size_t i = 0; i < 6; ++i) {
        // A backing and its fill share the same z, so depth alone can't order them; the parent
        // must still come first within each pair.
        EXPECT_FLOAT_EQ(frame.worldQuads[i].position.z, expected[i][0]) << i;
        // A backing sets no fillAmount in the scene and is expected to read 1, a full rectangle.
        EXPECT_FLOAT_EQ(frame.worldQuads[i].quad.fillAmount, expected[i][1]) << i;
    }
}

TEST(SceneRenderer, ColourSetInPlayIsTheOneDrawn) {
    testing_support::TestWorld world;
    ContentLoader loader(std::filesystem::temp_directory_path());
    loader.LoadSceneText("scenes/Frame.json", kScene);
    loader.ThrowIfErrors();
    world.Step(1.0 / 60);
    // The scene holds two MeshRenderers. The checks below need the active one, because changes to
    // the hidden one would never reach the frame.
    MeshRenderer* shown = FindObjectOfType<MeshRenderer>();
    ASSERT_NE(shown, nullptr);
    shown->SetColor(MeshRenderer::kBaseColor, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // A second colour under another name must not leak into the base colour: the mesh is expected
    // to stay pure red, with no blue.
    shown->SetColor("_EmissionColor", Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Replaces the weight of 40 that the scene gave.
    shown->SetBlendShapeWeight(0, 100.0f);

    // No step runs between the setters and Fill, so the frame has to pick up the values as they
    // stand now.
    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(frame.meshes[0].blendWeight, 100.0f);
}

} // namespace
} // namespace ember
