// Taps on UI buttons through scripted touches: a press on release over the button the touch landed on, nothing
// for drags off, cancels or misses, the top button winning, and which touches count as over the UI.
#include "ember/ui/UiPointer.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/Button.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace ember {
namespace {

constexpr double kFrame = 1.0 / 60;

class UiPointerTest : public ::testing::Test {
protected:
    // Ties a button to the presses and refusals its listeners have counted, so a test can check
    // both outcomes of one touch.
    struct Counted {
        Button* button;
        int presses = 0;
        int refusals = 0;
    };

    // Places the button so that the rectangle is its exact screen area in pixels, then hooks both
    // events to counters. The returned reference stays valid while further buttons are added.
    // Buttons made later lie on top of earlier ones.
    Counted& MakeButton(const char* name, Rect screen) {
        GameObject& go = world.CreateGameObject(name);
        RectTransform& rect = go.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(screen.position());
        rect.SetSizeDelta(screen.size());
        Counted& counted = buttons.emplace_back(Counted{&go.AddComponent<Button>()});
        // The listeners capture the index and look the entry up when they fire, so they count into
        // the stored entry and not into a copy.
        const size_t index = buttons.size() - 1;
        counted.button->onClick().AddListener([this, index] { ++buttons[index].presses; });
        counted.button->onRefused().AddListener([this, index] { ++buttons[index].refusals; });
        return counted;
    }

    // Lands finger 1 at the first point, moves it through the others, then lifts it.
    void Stroke(const std::vector<Vector2>& points) {
        // Pressing a finger that is already down moves it. The step after each point makes every
        // position a frame of its own, so the pointer sees the path and not just its last point.
        for (const Vector2& p : points) {
            script.Press(1, p);
            world.Step(kFrame);
        }
        // The lift carries no position, so the finger goes up where it last was. The step is
        // needed because the press is delivered while the frame runs.
        script.Release(1);
        world.Step(kFrame);
    }

    testing_support::TestWorld world;
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    // A deque keeps the counters in place as buttons are added.
    std::deque<Counted> buttons;
};

TEST_F(UiPointerTest, ATapPressesOnceOnReleaseAndIsOverTheUiUntilItEnds) {
    Counted& play = MakeButton("Play", Rect(100, 100, 200, 100));
    script.Press(1, {150, 150});
    // A second finger over empty screen shows that the UI test is answered per finger, not for the
    // touches as a whole.
    script.Press(2, {600, 600});
    world.Step(kFrame);
    EXPECT_EQ(play.presses, 0) << "nothing happens while the finger is down";
    EXPECT_TRUE(UiPointer::IsPointerOverUI(1));
    EXPECT_FALSE(UiPointer::IsPointerOverUI(2));

    script.Release(1);
    world.Step(kFrame);
    EXPECT_EQ(play.presses, 1) << "the press lands in the frame of the lift";
    EXPECT_TRUE(UiPointer::IsPointerOverUI(1)) << "gameplay must also leave the lift itself alone";

    // The lift frame still counts as over the UI. Further frames have to clear that and must not
    // repeat the press.
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(play.presses, 1);
    EXPECT_FALSE(UiPointer::IsPointerOverUI(1)) << "a finger that is gone is over nothing";
    EXPECT_FALSE(UiPointer::IsPointerOverUI(99));
}

TEST_F(UiPointerTest, OnlyAStrokeThatEndsOnTheButtonItLandedOnPresses) {
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        int playPresses;
        int quitPresses;
    };
    // Play covers x 100 to 300 and Quit x 500 to 700, both at y 100 to 200. Only the landing and
    // lifting points decide: (400, 400) in the middle of a stroke does no harm if the finger
    // returns, while a stroke from Play to Quit presses neither.
    const Case cases[] = {
        {"tap", {{150, 150}}, 1, 0},
        {"wobble within the button", {{150, 150}, {160, 140}, {290, 190}}, 1, 0},
        {"drag off and lift outside", {{150, 150}, {400, 400}}, 0, 0},
        {"drag off and back before lifting", {{150, 150}, {400, 400}, {120, 120}}, 1, 0},
        {"land outside and lift on the button", {{400, 400}, {150, 150}}, 0, 0},
        {"land on one button and lift on another", {{150, 150}, {550, 150}}, 0, 0},
        {"tap on nothing", {{800, 1500}}, 0, 0},
    };
    Counted& play = MakeButton("Play", Rect(100, 100, 200, 100));
    Counted& quit = MakeButton("Quit", Rect(500, 100, 200, 100));
    for (const Case& c : cases) {
        // The buttons are shared by all cases, so the counts start again for each stroke.
        play.presses = quit.presses = 0;
        Stroke(c.points);
        EXPECT_EQ(play.presses, c.playPresses) << c.what;
        EXPECT_EQ(quit.presses, c.quitPresses) << c.what;
    }
}

TEST_F(UiPointerTest, ACanceledTouchPressesNothing) {
    Counted& play = MakeButton("Play", Rect(100, 100, 200, 100));
    script.Press(1, {150, 150});
    world.Step(kFrame);
    // A cancel ends the touch over the button just as a release would, but must not count as a
    // tap.
    script.Cancel(1);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(play.presses, 0);
}

TEST_F(UiPointerTest, TheTopButtonTakesTheTapAndAGreyedOneStillCoversTheScreen) {
    Counted& panel = MakeButton("Panel", Rect(0, 0, 600, 600));
    Counted& close = MakeButton("Close", Rect(500, 500, 100, 100));
    // Both rectangles contain (550, 550). Close was made later, so it lies on top and takes the
    // tap alone.
    Stroke({{550, 550}});
    EXPECT_EQ(close.presses, 1);
    EXPECT_EQ(panel.presses, 0);

    // With both greyed out no button can take the tap, so the topmost one under the finger reports
    // the refusal and the one beneath stays silent.
    close.button->SetInteractable(false);
    panel.button->SetInteractable(false);
    script.Press(1, {550, 550});
    world.Step(kFrame);
    EXPECT_TRUE(UiPointer::IsPointerOverUI(1)) << "a greyed-out button is still UI under the finger";
    script.Release(1);
    world.Step(kFrame);
    EXPECT_EQ(close.presses, 1) << "no greyed-out button is pressed";
    EXPECT_EQ(panel.presses, 0);
    EXPECT_EQ(close.refusals, 1) << "the top one says it took nothing";
    EXPECT_EQ(panel.refusals, 0);
    // Lands on Close but lifts at (300, 300), outside it. A refusal follows the same rule as a
    // press: the touch has to end on the button it landed on.
    Stroke({{550, 550}, {300, 300}});
    EXPECT_EQ(close.refusals, 1) << "a tap taken off it is not its to refuse";

    // Close is still greyed and on top, but Panel now accepts presses. The tap passes through to
    // Panel, and since it was taken, Close has nothing to refuse.
    panel.button->SetInteractable(true);
    Stroke({{550, 550}});
    EXPECT_EQ(panel.presses, 1) << "the press goes to the top button that takes presses";
    EXPECT_EQ(close.presses, 1);
    EXPECT_EQ(close.refusals, 1) << "a tap that a button beneath took is no refusal";
}

TEST_F(UiPointerTest, AButtonThatStopsTakingPressesMidTouchIsNotPressed) {
    Counted& play = MakeButton("Play", Rect(100, 100, 200, 100));
    script.Press(1, {150, 150});
    world.Step(kFrame);
    // Whether the button takes presses is judged at the lift as well, so a button that was fine at
    // landing is not pressed here.
    play.button->SetInteractable(false);
    script.Release(1);
    world.Step(kFrame);
    EXPECT_EQ(play.presses, 0);

    play.button->SetInteractable(true);
    script.Press(1, {150, 150});
    world.Step(kFrame);
    // Destroys the button between landing and lift, so the pointer has to cope with a remembered
    // target that no longer exists. From here on play.button dangles and must not be used.
    world.DestroyImmediate(play.button->gameObject());
    script.Release(1);
    EXPECT_NO_THROW(world.Step(kFrame)) << "the button it landed on is gone";
}

// A scene's buttons usually come up before anything reads the input; the tap must still land in its own frame.
TEST(UiPointer, ButtonsMadeBeforeTheInputStillSeeTheFramesTouches) {
    // Stands apart from the fixture because that installs the scripted input before any button
    // exists. Here the button comes first and the input source second, the order under test.
    testing_support::TestWorld world;
    GameObject& go = world.CreateGameObject("Play");
    go.AddComponent<RectTransform>();
    int presses = 0;
    go.AddComponent<Button>().onClick().AddListener([&] { ++presses; });
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    // The button keeps its default layout, which places it around the middle of the screen, so
    // this point hits it.
    const Vector2 centre{540, 960};
    script.Press(1, centre);
    world.Step(kFrame);
    EXPECT_TRUE(UiPointer::IsPointerOverUI(1));
    script.Release(1);
    world.Step(kFrame);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace ember
