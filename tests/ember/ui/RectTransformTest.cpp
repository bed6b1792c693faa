// Layout rectangles under a canvas: anchors, pivot, stretch, nesting, local scale, the contains test's edges, and
// placing a pivot on a screen point.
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

class RectTransformTest : public ::testing::Test {
protected:
    // Attaches the object to its parent before adding the RectTransform. Passing false keeps local
    // values, so the layout depends only on what the test sets and on the defaults.
    RectTransform& Element(const char* name, Transform& parent) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetParent(&parent, false);
        return go.AddComponent<RectTransform>();
    }

    testing_support::TestWorld world;
    // The canvas and its root rectangle live on one object. Every element parented to root is
    // measured in canvas units and then scaled to the screen.
    GameObject& canvasObject = world.CreateGameObject("Canvas");
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    RectTransform& root = canvasObject.AddComponent<RectTransform>();
};

// Compares each edge with a small tolerance, because scaling and anchor arithmetic leave rounding
// errors that exact equality would reject.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    Screen::SetResolution(540, 960); // half the reference: every canvas unit is half a pixel
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected; // screen pixels
    };
    // Positions are worked out in the 1080 x 1920 reference and then halved. The centred case has
    // its corner at (540 - 100, 960 - 50) = (440, 910), which becomes (220, 455). In the stretched
    // case the size delta is added to the anchor span, 1080 - 40 = 1040, leaving 20 units on each
    // side, so x is 10 and the width 520.
    const Case cases[] = {
        // centred 200 x 100
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, Rect(220, 455, 100, 50)},
        // bottom-left corner, pivot at its own corner, moved in by 10 units
        {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {200, 100}, Rect(5, 5, 100, 50)},
        // top-right, pivot top-right
        {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 100}, Rect(440, 910, 100, 50)},
        // stretched across the width with 20 units margin each side, 100 tall at the bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 100}, Rect(10, 0, 520, 50)},
    };
    for (const Case& c : cases) {
        RectTransform& element = Element("Element", root.transform());
        element.SetAnchorMin(c.anchorMin);
        element.SetAnchorMax(c.anchorMax);
        element.SetPivot(c.pivot);
        element.SetAnchoredPosition(c.anchoredPosition);
        element.SetSizeDelta(c.sizeDelta);
        // Names the failing case, since ExpectRect reports only its own lines.
        SCOPED_TRACE(testing::Message() << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " pivot " << c.pivot.x
                                        << "," << c.pivot.y);
        ExpectRect(element.screenRect(), c.expected);
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAndItsScale) {
    RectTransform& panel = Element("Panel", root.transform());
    panel.SetAnchorMin({0, 0});
    panel.SetAnchorMax({0, 0});
    panel.SetPivot({0, 0});
    panel.SetAnchoredPosition({100, 200});
    panel.SetSizeDelta({400, 300});
    RectTransform& fill = Element("Fill", panel.transform());
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    // Between stretched anchors a size delta of zero means exactly the parent's size, not an empty
    // rectangle.
    fill.SetSizeDelta({0, 0});
    ExpectRect(fill.screenRect(), Rect(100, 200, 400, 300));
    // rect() is relative to the element's own pivot, here the default centre: half of 400 x 300
    // lies on the negative side.
    ExpectRect(fill.rect(), Rect(-200, -150, 400, 300));

    // Scaling works about the panel's pivot, its lower-left corner, so (100, 200) stays put while
    // the size doubles to 800 x 600. The child inherits this without any change of its own.
    panel.transform().SetLocalScale({2, 2, 1});
    ExpectRect(fill.screenRect(), Rect(100, 200, 800, 600));
}

TEST_F(RectTransformTest, ContainsTheLowEdgesAndNotTheHighOnes) {
    RectTransform& box = Element("Box", root.transform());
    box.SetAnchorMin({0, 0});
    box.SetAnchorMax({0, 0});
    box.SetPivot({0, 0});
    box.SetSizeDelta({100, 50});
    // Low edges are inside and high edges outside, so two boxes side by side never both claim a
    // point on their shared border.
    EXPECT_TRUE(box.ContainsScreenPoint({0, 0}));
    EXPECT_TRUE(box.ContainsScreenPoint({99.9f, 49.9f}));
    EXPECT_FALSE(box.ContainsScreenPoint({100, 10}));
    EXPECT_FALSE(box.ContainsScreenPoint({10, 50}));
    EXPECT_FALSE(box.ContainsScreenPoint({-0.1f, 10}));
}

TEST_F(RectTransformTest, PivotLandsOnTheScreenPointUnderAScaledCanvas) {
    Screen::SetResolution(540, 960);
    RectTransform& panel = Element("Panel", root.transform());
    // The panel is moved off centre and the canvas runs at half scale, so placing the child has to
    // undo both the parent's offset and the scale. A conversion that missed either would land away
    // from (123, 456).
    panel.SetAnchoredPosition({-100, 50});
    RectTransform& crosshair = Element("Crosshair", panel.transform());
    crosshair.SetAnchorMin({0, 1});
    crosshair.SetAnchorMax({0, 1});
    crosshair.SetPivotScreenPosition({123, 456});
    EXPECT_NEAR(crosshair.pivotScreenPosition().x, 123.0f, 1e-3f);
    EXPECT_NEAR(crosshair.pivotScreenPosition().y, 456.0f, 1e-3f);
    // The pivot was left at its default centre, so the point it sits on must be inside the
    // rectangle.
    EXPECT_TRUE(crosshair.ContainsScreenPoint({123, 456}));
}

TEST_F(RectTransformTest, AnElementWithoutACanvasIsLaidOutInScreenPixels) {
    GameObject& loose = world.CreateGameObject("Loose");
    // No parent and no canvas means a scale factor of 1 and anchors taken against the screen
    // itself, so the size comes out unchanged.
    RectTransform& rect = loose.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({10, 20});
    ExpectRect(rect.screenRect(), Rect(0, 0, 10, 20));
}

} // namespace
} // namespace ember
