/*
 * Drives a runner that moves forward by itself and swerves with a dragged finger. A drag goes from
 * pixels to a difference in screen widths, then to a clamped swerve amount and a smoothed input,
 * which shifts the body sideways. Some tests follow a drag along this path through the
 * controller's fields; others write the input field directly to check the movement alone. Lifting
 * the finger starts a routine that fades the input out.
 */
#include "game/movement/SwerveController.h"
#include "PlayingScene.h"
#include "ember/core/Objects.h"
#include "game/movement/SwerveControllerConfig.h"

#include <cmath>

using ember::Vector3;
using testing_support::Field;
using testing_support::SetField;

namespace {

class SwerveControllerTest : public PlayingScene {
protected:
    void SetUp() override {
        PlayingScene::SetUp();
        config = &world.CreateAsset<SwerveControllerConfig>("swerve");
        Set("sensitivity", 5.0f);
        Set("swerveLimit", 1.0f);
        Set("smooth", 0.1f);
        Set("inputResetTime", 0.5f);
        Set("forwardSpeed", 10.0f);
        Set("horizontalSpeed", 1.0f);
        controller = &body->AddComponent<SwerveController>();
        SetField(*controller, "swerveControllerConfig", ember::Ref<SwerveControllerConfig>(config));
    }
    void Set(const char* field, float value) { SetField(*config, field, value); }
    float Read(const char* field) { return Field<float>(*controller, field); }
    Vector3 Input() { return Field<Vector3>(*controller, "swerveInput"); }
    void Drag(float x) {
        finger.Press(0, {x, 500});
        Tick();
    }

    SwerveControllerConfig* config = nullptr;
    SwerveController* controller = nullptr;
};

} // namespace

TEST_F(SwerveControllerTest, TravelIsMeasuredInScreenWidthsPerTickAndClamped) {
    // The first Drag lands the finger and the second gives 108 / 1080 = 0.1. Times the sensitivity
    // of 5 and the tick of 0.02 that is 0.01, which a limit of 1 leaves alone and a limit of 0.005
    // cuts to 0.005.
    for (const auto& [limit, amount] : {std::pair{1.0f, 0.01f}, std::pair{0.005f, 0.005f}}) {
        Set("swerveLimit", limit);
        Drag(500);
        Drag(608);
        EXPECT_FLOAT_EQ(Read("difference"), 0.1f) << "108 of 1080 pixels";
        EXPECT_FLOAT_EQ(Read("swerveAmount"), amount) << "limit " << limit;
        EXPECT_EQ(Read("lastFingerPosX"), 608.0f);
        // Lifting here makes the next round's Drag(500) a new landing instead of a move back from
        // 608.
        finger.Release(0);
        Tick();
    }
}

TEST_F(SwerveControllerTest, AFingerAtRestSmoothsTheInputBackTowardsZero) {
    Drag(500);
    Drag(608);
    const float moved = Input().x;
    ASSERT_GT(moved, 0.0f);
    Drag(608);
    EXPECT_EQ(Read("difference"), 0.0f);
    EXPECT_LT(std::fabs(Input().x), moved);
}

TEST_F(SwerveControllerTest, FadeOutAfterALiftStopsWhenTheFingerLandsAgain) {
    Drag(500);
    Drag(608);
    finger.Release(0);
    Tick();
    EXPECT_EQ(world.RoutineCount(), 1u);
    const float fading = Input().x;
    Tick();
    EXPECT_LT(std::fabs(Input().x), std::fabs(fading));
    Drag(300);
    EXPECT_EQ(Input(), Vector3::zero()) << "the new touch restarts from zero";
    EXPECT_EQ(Read("swerveAmount"), 0.0f);
    EXPECT_EQ(world.RoutineCount(), 0u) << "the fade-out was stopped";

    finger.Release(0);
    Tick();
    // Forty ticks are 0.8 seconds, past the inputResetTime of 0.5, so the fade has run out and its
    // routine is gone.
    for (int i = 0; i < 40; ++i) Tick();
    EXPECT_EQ(world.RoutineCount(), 0u);
    EXPECT_EQ(Input(), Vector3::zero()) << "a finished fade leaves exactly zero";
}

TEST_F(SwerveControllerTest, SidewaysStepNeedsTheThresholdAndTheForwardStepAlwaysHappens) {
    Set("horizontalSpeed", 2.0f);
    Set("threshold", 0.05f);
    Tick();
    // No finger is down, so the written input stays at 0.04 through both measured ticks. Once the
    // threshold is lowered, x moves by 0.04 * 2 = 0.08.
    SetField(*controller, "swerveInput", Vector3(0.04f, 0, 0));
    const Vector3 before = Position();
    Tick();
    EXPECT_FLOAT_EQ(Position().x, before.x) << "0.04 is below the threshold";
    EXPECT_FLOAT_EQ(Position().z, before.z + 10.0f * 0.02f);

    Set("threshold", 0.03f);
    const Vector3 next = Position();
    Tick();
    EXPECT_FLOAT_EQ(Position().x, next.x + 0.08f) << "scaled by horizontalSpeed, not by time";
}

TEST_F(SwerveControllerTest, AStepPastALimitLosesItsXButKeepsMovingForward) {
    auto& left = ember::GameObject::Create("left");
    left.transform().SetPosition({-2, 0, 0});
    auto& right = ember::GameObject::Create("right");
    right.transform().SetPosition({2, 0, 0});
    SetField(*controller, "useLimitTransform", true);
    SetField(*controller, "leftLimit", ember::Ref<ember::Transform>(left.transform()));
    SetField(*controller, "rightLimit", ember::Ref<ember::Transform>(right.transform()));
    body->GetComponent<ember::Rigidbody>()->SetPosition({2, 0, 0});
    Tick();
    // From x 2, right on the limit, a step of 0.3 would lead to 2.3, so its sideways part is
    // dropped. A step of -0.3 leads to 1.7 and is taken.
    SetField(*controller, "swerveInput", Vector3(0.3f, 0, 0));
    const Vector3 before = Position();
    Tick();
    EXPECT_FLOAT_EQ(Position().x, before.x);
    EXPECT_GT(Position().z, before.z);
    SetField(*controller, "swerveInput", Vector3(-0.3f, 0, 0));
    Tick();
    EXPECT_FLOAT_EQ(Position().x, before.x - 0.3f) << "stepping back inside is allowed";
}

TEST_F(SwerveControllerTest, OutsidePlayingNothingReadsOrMoves) {
    SetState(Orvane::Core::GameState::Idle);
    const Vector3 before = Position();
    // In the playing state this drag would give a difference of 0.1, and each tick would add a
    // forward step.
    Drag(500);
    Drag(608);
    EXPECT_EQ(Read("difference"), 0.0f);
    EXPECT_EQ(Position(), before);
}
