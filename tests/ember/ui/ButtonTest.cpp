// Button presses: listeners in order, refused while not interactable or inactive (a greyed-out one says so), a
// failing listener logged while the press still counts, and the hit test that picks the top button under a point.
#include "support/Fields.h"

#include "ember/core/World.h"
#include "ember/ui/Button.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace ember {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    // With anchors and pivot at zero the anchored position is the lower-left corner and the size
    // delta is the full size. No canvas stands above the element, so one unit is one pixel and the
    // button covers exactly the given screen rectangle.
    Button& MakeButton(const char* name, Rect screen) {
        GameObject& go = world.CreateGameObject(name);
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(screen.position());
        rect.SetSizeDelta(screen.size());
        return go.AddComponent<Button>();
    }

    testing_support::TestWorld world;
};

TEST_F(ButtonTest, PressRunsListenersInOrderOnlyWhileInteractableAndActive) {
    Button& button = MakeButton("Start", Rect(0, 0, 100, 100));
    std::string calls;
    button.onClick().AddListener([&] { calls += "a"; });
    // The id returned here removes this one listener; its neighbours must keep their order, so the
    // press below yields "ab" and not "axb".
    const int removed = button.onClick().AddListener([&] { calls += "x"; });
    button.onClick().AddListener([&] { calls += "b"; });
    button.onClick().RemoveListener(removed);

    EXPECT_TRUE(button.Press());
    EXPECT_EQ(calls, "ab");

    button.SetInteractable(false);
    EXPECT_FALSE(button.Press());
    button.SetInteractable(true);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Press());
    button.gameObject().SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Press());
    // Each of the three refusals above (not interactable, inactive object, disabled component)
    // must also leave the listeners uncalled, so the string has not grown.
    EXPECT_EQ(calls, "ab");
}

TEST_F(ButtonTest, OnlyAButtonOnShowThatTakesNoPressesRefuses) {
    Button& button = MakeButton("Buy", Rect(0, 0, 100, 100));
    int refusals = 0;
    // Refuse notifies only when the button is active but not interactable. Of the three calls
    // below just the middle one qualifies, hence a count of 1.
    button.onRefused().AddListener([&] { ++refusals; });
    EXPECT_FALSE(button.Refuse()) << "it would take the press";
    button.SetInteractable(false);
    EXPECT_TRUE(button.Refuse());
    button.gameObject().SetActive(false);
    EXPECT_FALSE(button.Refuse()) << "not on show";
    EXPECT_EQ(refusals, 1);
}

TEST_F(ButtonTest, AFailingListenerIsLoggedAndThePressStillCounts) {
    Button& button = MakeButton("Start", Rect(0, 0, 100, 100));
    button.onClick().AddListener([] { throw std::runtime_error("listener broke"); });
    // The exception must not escape Press: it ends up in the world's log, and the return value
    // still reports a press.
    EXPECT_TRUE(button.Press());
    const auto exceptions = world.log.OfType(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].message.find("listener broke"), std::string::npos);
}

TEST_F(ButtonTest, TheLastCreatedPressableButtonUnderThePointWins) {
    Button& below = MakeButton("Below", Rect(0, 0, 200, 200));
    Button& above = MakeButton("Above", Rect(50, 50, 50, 50));
    // The point (60, 60) lies in both rectangles, since Above spans 50 to 100 on each axis, so
    // creation order decides. The point (10, 10) lies in Below alone.
    EXPECT_EQ(Button::PressableAt({60, 60}), &above);
    EXPECT_EQ(Button::PressableAt({10, 10}), &below);
    // A button that takes no presses is skipped rather than blocking the search, so the same point
    // now finds the one beneath.
    above.SetInteractable(false);
    EXPECT_EQ(Button::PressableAt({60, 60}), &below);
    EXPECT_EQ(Button::PressableAt({500, 500}), nullptr);
}

// A menu on a canvas of a higher order covers what was made after it, for taps as for the eye.
TEST_F(ButtonTest, AHigherCanvasOrderWinsOverALaterButton) {
    GameObject& menu = world.CreateGameObject("Menu");
    menu.AddComponent<RectTransform>();
    testing_support::SetField(menu.AddComponent<Canvas>(), "sortingOrder", 5);
    Button& onMenu = MakeButton("On Menu", Rect(0, 0, 200, 200));
    // Passing false keeps the local layout values instead of preserving the world placement. The
    // button was made before "Later", so creation order alone would pick the other one; only the
    // menu's sorting order of 5 can make it win.
    onMenu.transform().SetParent(&menu.transform(), false);
    Button& later = MakeButton("Later", Rect(50, 50, 50, 50));
    EXPECT_EQ(Button::PressableAt({60, 60}), &onMenu);
    onMenu.gameObject().SetActive(false);
    EXPECT_EQ(Button::PressableAt({60, 60}), &later);
}

TEST_F(ButtonTest, ANonInteractableButtonIsDrawnTintedAndItsAuthoredColourKept) {
    world.BeginConstruction();
    GameObject& go = world.CreateGameObject("Buy");
    Image& image = go.AddComponent<Image>();
    image.SetColor({0.2f, 0.4f, 0.8f, 1});
    Button& button = go.AddComponent<Button>();
    // Interactability is switched off before construction ends, so the tint has to be in place
    // without any later change to trigger it.
    button.SetInteractable(false);
    world.EndConstruction();
    // The tint multiplies the drawn colour only: red 0.2 becomes 0.156 and alpha 1 becomes 0.5,
    // while color() keeps returning what was set.
    EXPECT_EQ(image.drawnColor(), Color(0.2f * 0.78f, 0.4f * 0.78f, 0.8f * 0.78f, 0.5f)) << "greyed from the start";
    EXPECT_EQ(image.color(), Color(0.2f, 0.4f, 0.8f, 1));
    button.SetInteractable(true);
    EXPECT_EQ(image.drawnColor(), image.color());
    button.SetInteractable(false);
    image.SetColor({1, 1, 1, 1});
    EXPECT_EQ(image.drawnColor(), Color(0.78f, 0.78f, 0.78f, 0.5f)) << "a later colour is tinted too";
}

} // namespace
} // namespace ember
