// The joystick's drawing state: the first one created is the instance, the direction is clamped to length 1
// with the handle following, and a reset zeroes, centres and hides.
#include "support/Fields.h"

#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/ui/Button.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/Joystick.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

class JoystickTest : public ::testing::Test {
protected:
    // Builds the hierarchy a joystick expects: a touch zone stretched over the canvas, a 200 x 200
    // background inside it, and an 80 x 80 handle inside the background. The background's half
    // width, 100, is the radius that directions are measured against.
    Joystick& MakeJoystick(const char* name) {
        GameObject& stick = world.CreateGameObject(name);
        stick.transform().SetParent(&canvas.transform(), false);
        RectTransform& zone = stick.AddComponent<RectTransform>();
        zone.SetAnchorMin({0, 0});
        zone.SetAnchorMax({1, 1});
        GameObject& bg = world.CreateGameObject("Background");
        bg.transform().SetParent(&stick.transform(), false);
        RectTransform& bgRect = bg.AddComponent<RectTransform>();
        bgRect.SetSizeDelta({200, 200});
        GameObject& knob = world.CreateGameObject("Handle");
        knob.transform().SetParent(&bg.transform(), false);
        RectTransform& knobRect = knob.AddComponent<RectTransform>();
        knobRect.SetSizeDelta({80, 80});
        Joystick& joystick = stick.AddComponent<Joystick>();
        // The references can only be filled in once the component exists, so the joystick is
        // incomplete until these fields are set; nothing may step the world before then.
        testing_support::SetField(joystick, "background", Ref<RectTransform>(bgRect));
        testing_support::SetField(joystick, "handle", Ref<RectTransform>(knobRect));
        testing_support::SetField(joystick, "deadZone", 0.1f);
        return joystick;
    }

    // Declaration order matters: the canvas object is created from world, and its components are
    // added to that object.
    testing_support::TestWorld world;
    GameObject& canvas = world.CreateGameObject("Canvas");
    Canvas& canvasComponent = canvas.AddComponent<Canvas>();
    RectTransform& canvasRect = canvas.AddComponent<RectTransform>();
};

TEST_F(JoystickTest, TheFirstCreatedIsTheInstanceUntilItIsGone) {
    Joystick& first = MakeJoystick("First");
    Joystick& second = MakeJoystick("Second");
    EXPECT_EQ(Joystick::Instance(), &first);
    DestroyImmediate(first.gameObject());
    // The role does not pass on to the surviving second joystick; it stays empty until another one
    // is created, and that one takes it.
    EXPECT_EQ(Joystick::Instance(), nullptr);
    Joystick& third = MakeJoystick("Third");
    EXPECT_EQ(Joystick::Instance(), &third);
    EXPECT_NE(Joystick::Instance(), &second);
}

TEST_F(JoystickTest, DirectionIsClampedAndTheHandleFollowsIt) {
    Joystick& stick = MakeJoystick("Stick");
    // The background is centred on the given screen point, which becomes the origin for the finger
    // positions in the cases below.
    stick.ShowAt({300, 400});
    EXPECT_TRUE(stick.backgroundVisible());
    EXPECT_EQ(stick.background()->screenRect().center(), Vector2(300, 400));

    struct Case {
        Vector2 finger, direction, handle;
    };
    // Each direction is the finger's offset from (300, 400) divided by the radius of 100, cut to
    // length 1. A finger 200 below gives -2, kept as -1. An offset of (5, 5) has length 0.07,
    // under the dead zone of 0.1, and gives zero. The diagonal (100, 100) is shortened to 0.7071
    // per axis, which puts the handle at 70.71.
    const Case cases[] = {
        {{350, 400}, {0.5f, 0}, {50, 0}}, // half the radius to the right
        {{300, 200}, {0, -1}, {0, -100}}, // beyond the rim: clamped
        {{305, 405}, {0, 0}, {0, 0}},     // inside the dead zone
        {{400, 500}, {0.70710677f, 0.70710677f}, {70.710678f, 70.710678f}},
    };
    for (const Case& c : cases) {
        stick.MoveHandleTo(c.finger);
        EXPECT_NEAR(stick.Direction().x, c.direction.x, 1e-5f);
        EXPECT_NEAR(stick.Direction().y, c.direction.y, 1e-5f);
        EXPECT_LE(stick.Direction().magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(stick.handle()->anchoredPosition().x, c.handle.x, 1e-3f);
        EXPECT_NEAR(stick.handle()->anchoredPosition().y, c.handle.y, 1e-3f);
    }
}

TEST_F(JoystickTest, ResetZeroesCentresAndHides) {
    Joystick& stick = MakeJoystick("Stick");
    stick.ShowAt({300, 400});
    stick.MoveHandleTo({400, 400});
    // The stick is fully deflected at this point, so each of the three checks below sees a real
    // change.
    stick.ResetJoystick();
    EXPECT_EQ(stick.Direction(), Vector2::zero());
    EXPECT_EQ(stick.handle()->anchoredPosition(), Vector2::zero());
    EXPECT_FALSE(stick.backgroundVisible());
}

TEST_F(JoystickTest, AFingerLandingInTheZoneDrivesTheStickUntilItLifts) {
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    Joystick& stick = MakeJoystick("Stick");
    // Hides the background first, so that seeing it later proves the touch brought it up.
    stick.ResetJoystick();
    const Rect zone = stick.GetComponent<RectTransform>()->screenRect();
    const Vector2 landing = zone.center();
    // Taken from the screen rectangle, so it is in pixels like the finger positions, whatever the
    // canvas scale.
    const float radius = stick.background()->screenRect().width * 0.5f;

    script.Press(1, landing);
    world.Step(1.0 / 60);
    EXPECT_TRUE(stick.backgroundVisible());
    // The background jumps to where the finger landed, so a fresh touch starts at zero deflection
    // and only later movement steers.
    EXPECT_EQ(stick.background()->screenRect().center(), landing);
    EXPECT_EQ(stick.Direction(), Vector2::zero());

    script.Press(2, landing + Vector2(-radius, 0)); // a second finger is ignored while the first holds
    // Half a radius to the right gives 0.5. Had finger 2 been followed instead, the direction
    // would be -1.
    script.Press(1, landing + Vector2(radius * 0.5f, 0));
    world.Step(1.0 / 60);
    EXPECT_NEAR(stick.Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick.Direction().y, 0.0f, 1e-4f);

    script.Release(1);
    script.Release(2);
    // Both fingers are lifted in the same frame, so finger 2 has no chance to take over the stick.
    world.Step(1.0 / 60);
    EXPECT_EQ(stick.Direction(), Vector2::zero());
    EXPECT_FALSE(stick.backgroundVisible());
}

TEST_F(JoystickTest, ATapOnAButtonDoesNotClaimTheStick) {
    ScriptedInput& script = Input::UseSource<ScriptedInput>();
    Joystick& stick = MakeJoystick("Stick");
    stick.ResetJoystick();
    const Vector2 centre = stick.GetComponent<RectTransform>()->screenRect().center();
    GameObject& go = world.CreateGameObject("Settings");
    go.transform().SetParent(&canvas.transform(), false);
    RectTransform& rect = go.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({100, 100});
    go.AddComponent<Button>();
    // Comes after the parent, anchors and pivot are set, because the position that puts the pivot
    // on a screen point depends on all of them. The 100 x 100 button is then centred in the
    // joystick's zone.
    rect.SetPivotScreenPosition(centre);

    script.Press(1, centre);
    world.Step(1.0 / 60);
    EXPECT_FALSE(stick.backgroundVisible());
    // The finger is now 300 pixels away, well off the button but still inside the zone. Ownership
    // is settled when a finger lands, so sliding off the button must not start the stick.
    script.Press(1, centre + Vector2(300, 0));
    world.Step(1.0 / 60);
    EXPECT_EQ(stick.Direction(), Vector2::zero()) << "a finger that landed on the button never drives the stick";
}

} // namespace
} // namespace ember
