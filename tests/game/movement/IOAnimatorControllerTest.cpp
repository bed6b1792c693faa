// The movement animation driver on its own: "input" takes the push at once, "steer" is damped towards the side
// test of heading and stick, and a normalized driver reads any push as full.
#include "game/movement/IOAnimatorController.h"
#include "PlayingScene.h"
#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/ui/Joystick.h"

#include <vector>

using ember::Quaternion;
using ember::Vector2;
using testing_support::SetField;

namespace {

class IOAnimatorControllerTest : public PlayingScene {
protected:
    void SetUp() override {
        PlayingScene::SetUp();
        stick = &ember::GameObject::Create("joystick").AddComponent<ember::Joystick>();
        auto& machine = world.CreateAsset<ember::AnimatorController>("machine");
        SetField(machine, "parameters",
                 std::vector<ember::AnimatorParameter>{{"input", ember::AnimatorParameterType::Float},
                                                       {"steer", ember::AnimatorParameterType::Float}});
        animator = &body->AddComponent<ember::Animator>();
        animator->SetController(&machine);
        driver = &body->AddComponent<IOAnimatorController>();
    }
    void Stick(Vector2 direction) { SetField(*stick, "direction", direction); }
    float Input() const { return animator->GetFloat(IOAnimatorController::InputHash); }
    float Steer() const { return animator->GetFloat(IOAnimatorController::SteerHash); }

    ember::Joystick* stick = nullptr;
    ember::Animator* animator = nullptr;
    IOAnimatorController* driver = nullptr;
};

} // namespace

TEST_F(IOAnimatorControllerTest, InputIsThePushAtOnceAndSteerSettlesOnTheSideOfTheHeading) {
    const struct {
        float yaw;
        Vector2 stick;
        float steer;
    } table[] = {
        {0, {0.3f, 0}, 0.3f},    // right of the heading, a small push
        {0, {-0.6f, 0}, -0.6f},  // left, a larger push
        {0, {0.6f, 0.8f}, 0.6f}, // full push at a smaller angle
        {0, {0, -1}, 0.0f},      // straight behind is on neither side
        {90, {0, 1}, -1.0f},     // facing +x, the stick's +z is to the left
    };
    for (const auto& row : table) {
        body->transform().SetRotation(Quaternion::Euler(0, row.yaw, 0));
        Stick({0, 0});
        for (int i = 0; i < 100; ++i) Tick();
        ASSERT_NEAR(Steer(), 0.0f, 1e-3f) << "released stick, steer back at 0";

        Stick(row.stick);
        Tick();
        EXPECT_FLOAT_EQ(Input(), row.stick.magnitude()) << "no damping on the push";
        if (row.steer != 0.0f) {
            EXPECT_GT(Steer() / row.steer, 0.0f) << "heading for the right side";
            EXPECT_LT(Steer() / row.steer, 0.5f) << "but damped, not there in one frame";
        }
        for (int i = 0; i < 100; ++i) Tick();
        EXPECT_NEAR(Steer(), row.steer, 1e-3f) << row.yaw << ": " << row.stick.x << ", " << row.stick.y;
    }
}

TEST_F(IOAnimatorControllerTest, SetNormalizedInputReadsAnyPushAsFullAndNoneAsNone) {
    Stick({0, 0.1f});
    Tick();
    EXPECT_FLOAT_EQ(Input(), 0.1f);
    driver->SetNormalizedInput();
    Tick();
    EXPECT_FLOAT_EQ(Input(), 1.0f);
    Stick({0, 0});
    Tick();
    EXPECT_EQ(Input(), 0.0f);
}
