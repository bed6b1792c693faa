// The recorded immediate-mode GUI: automatic layout top to bottom, areas, and buttons pressed by label without a
// window, answered once by the next pass.
#include "ember/ui/GUI.h"
#include "ember/core/World.h"
#include "ember/ui/GuiPass.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ember {
namespace {

// Records one label and three buttons per pass and notes which button answered. Two buttons share
// a label so that the tests can tell which of them a press by label reaches.
class Panel : public Behaviour {
    EMBER_TYPE(Panel, Behaviour)
public:
    std::vector<std::string> pressed;
    bool inArea = false;

protected:
    void OnGUI() override {
        if (inArea) GUI::BeginArea(Rect(100, 50, 300, 400));
        // The label is built before the buttons run, so it shows the count from before this pass;
        // a press appears in it one pass later.
        GUI::Label("Count: " + std::to_string(pressed.size()));
        if (GUI::Button("Again")) pressed.push_back("first Again");
        if (GUI::Button("Again")) pressed.push_back("second Again");
        if (GUI::Button("Other")) pressed.push_back("Other");
        if (inArea) GUI::EndArea();
    }
};

EMBER_DEFINE_TYPE(Panel)
void Panel::Describe(TypeBuilder<Panel>&) {}

// The pointers refer into the current pass's command list, which the next Step records anew, so
// use them before stepping again.
std::vector<const GuiCommand*> OfKind(GuiCommand::Kind kind) {
    std::vector<const GuiCommand*> found;
    for (const GuiCommand& c : GUI::pass().commands())
        if (c.kind == kind) found.push_back(&c);
    return found;
}

class GUITest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Built from world, so it has to be declared after it.
    Panel& panel = world.CreateGameObject("Panel").AddComponent<Panel>();
};

TEST_F(GUITest, AButtonPressedByLabelAnswersInTheNextPassOnly) {
    GUI::PressButtonNextFrame("Other");
    world.Step(1.0 / 60);
    EXPECT_EQ(panel.pressed, std::vector<std::string>{"Other"});
    const auto buttons = OfKind(GuiCommand::Kind::Button);
    // The commands come in call order: the two "Again" buttons at 0 and 1, "Other" at 2.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FALSE(buttons[0]->pressed);
    EXPECT_TRUE(buttons[2]->pressed);

    world.Step(1.0 / 60);
    EXPECT_EQ(panel.pressed.size(), 1u);
    EXPECT_EQ(OfKind(GuiCommand::Kind::Label)[0]->text, "Count: 1");
}

TEST_F(GUITest, APressGoesToTheFirstButtonOfThatLabelAndUnmatchedPressesLapse) {
    GUI::PressButtonNextFrame("Again");
    // No button carries this label, so the press is dropped at the end of the pass without an
    // error.
    GUI::PressButtonNextFrame("Nothing here");
    world.Step(1.0 / 60);
    EXPECT_EQ(panel.pressed, std::vector<std::string>{"first Again"});

    // Two queued presses of one label are shared out in drawing order, one per button, rather than
    // both going to the first.
    GUI::PressButtonNextFrame("Again");
    GUI::PressButtonNextFrame("Again");
    world.Step(1.0 / 60);
    EXPECT_EQ(panel.pressed, (std::vector<std::string>{"first Again", "first Again", "second Again"}));
}

TEST_F(GUITest, AutomaticLayoutStacksControlsTopToBottomInsideTheArea) {
    panel.inArea = true;
    world.Step(1.0 / 60);
    const auto& commands = GUI::pass().commands();
    ASSERT_EQ(commands.size(), 6u);
    EXPECT_EQ(commands.front().kind, GuiCommand::Kind::BeginArea);
    EXPECT_EQ(commands.back().kind, GuiCommand::Kind::EndArea);
    // Starts at the area's top edge, y = 50. The loop skips the first and last commands, which
    // open and close the area, and checks that no control begins above the end of the previous
    // one.
    float bottom = 50;
    for (size_t i = 1; i + 1 < commands.size(); ++i) {
        EXPECT_EQ(commands[i].rect.x, 100.0f);
        EXPECT_EQ(commands[i].rect.width, 300.0f);
        EXPECT_GE(commands[i].rect.y, bottom) << commands[i].text;
        bottom = commands[i].rect.yMax();
    }
    EXPECT_EQ(commands[1].rect.y, 50.0f);
}

TEST_F(GUITest, EachFrameRecordsAfreshAndAnUnmatchedEndAreaIsAnError) {
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    // One label and three buttons; a list that carried over between frames would hold 8 after two
    // steps.
    EXPECT_EQ(GUI::pass().commands().size(), 4u);
    EXPECT_THROW(GUI::EndArea(), std::logic_error);
}

} // namespace
} // namespace ember
