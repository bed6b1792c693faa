// The canvas scales its 1080 x 1920 reference to the screen and its rectangle covers the whole screen.
#include "support/Fields.h"

#include "ember/camera/Screen.h"
#include "ember/core/World.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ember {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    RectTransform& root = canvasObject.AddComponent<RectTransform>();
};

TEST_F(CanvasTest, CanvasCoversTheScreenAndScalesTheReference) {
    Screen::SetResolution(540, 960);
    // Width and height both give one half (540 / 1080 and 960 / 1920), so the match weight has no
    // influence here.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    EXPECT_EQ(root.screenRect(), Rect(0, 0, 540, 960));
    EXPECT_EQ(canvas.size(), Vector2(1080, 1920));

    // A wider screen than the reference: matching the height keeps vertical layout whole.
    Screen::SetResolution(1440, 1920);
    // The width ratio is 1440 / 1080 = 1.333 and the height ratio 1. Weight 1 takes the height
    // alone; weight 0.5 gives their geometric mean, about 1.155, not the average 1.167.
    testing_support::SetField(canvas, "matchWidthOrHeight", 1.0f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    testing_support::SetField(canvas, "matchWidthOrHeight", 0.5f);
    EXPECT_NEAR(canvas.scaleFactor(), std::sqrt(1440.0f / 1080.0f), 1e-5f);
}

TEST_F(CanvasTest, ABrokenReferenceResolutionIsNamed) {
    // Setting the field is accepted; the zero width is refused when the scale factor is computed.
    testing_support::SetField(canvas, "referenceResolution", Vector2(0, 1920));
    EXPECT_THROW(
        {
            try {
                canvas.scaleFactor();
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("referenceResolution"), std::string::npos);
                // Rethrown so that the outer EXPECT_THROW still sees the exception after its
                // message was checked.
                throw;
            }
        },
        std::invalid_argument);
}

} // namespace
} // namespace ember
