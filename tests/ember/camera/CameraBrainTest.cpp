// The brain on the main camera shows the highest-priority enabled virtual camera (the latest enabled among
// equals), follows and aims it, runs extensions after every stage, and blends when asked to.
#include "support/Fields.h"

#include "ember/camera/Camera.h"
#include "ember/camera/CameraBrain.h"
#include "ember/camera/CameraExtension.h"
#include "ember/camera/VirtualCamera.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace ember {
namespace {

// Lifting the camera in Body makes the order of the stages visible in the result as well as in the
// recorded list: only an aim worked out after the lift can see y = 100.
class StageRecorder : public CameraExtension {
    EMBER_TYPE(StageRecorder, CameraExtension)
public:
    std::vector<CameraStage> stages;
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        stages.push_back(stage);
        if (stage == CameraStage::Body) state.rawPosition.y = 100; // before the aim: it sees the lifted camera
    }
};

EMBER_DEFINE_TYPE(StageRecorder)
void StageRecorder::Describe(TypeBuilder<StageRecorder>&) {}

class CameraBrainTest : public ::testing::Test {
protected:
    // The position is set before the component is added, so the virtual camera has its place from
    // its first moment. Creation order matters to callers, since it is also the enabling order
    // that settles ties.
    VirtualCamera& MakeVirtual(const char* name, int priority, Vector3 position) {
        GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(position);
        VirtualCamera& vcam = go.AddComponent<VirtualCamera>();
        vcam.SetPriority(priority);
        return vcam;
    }
    void Step() { world.Step(1.0 / 60); }

    // The world must stay the first member: the references below are initialised in declaration
    // order from objects it creates.
    testing_support::TestWorld world;
    GameObject& mainObject = world.CreateGameObject("Main Camera");
    Camera& camera = mainObject.AddComponent<Camera>();
    CameraBrain& brain = mainObject.AddComponent<CameraBrain>();
};

TEST_F(CameraBrainTest, ShowsTheHighestPriorityAndTheLatestEnabledAmongEquals) {
    VirtualCamera& low = MakeVirtual("Low", 0, {1, 0, 0});
    VirtualCamera& high = MakeVirtual("High", 1, {2, 0, 0});
    Step();
    EXPECT_EQ(brain.activeVirtualCamera(), &high);
    EXPECT_EQ(mainObject.transform().position(), Vector3(2, 0, 0));

    low.SetPriority(1); // a tie: High was enabled last
    Step();
    EXPECT_EQ(brain.activeVirtualCamera(), &high);
    // Switching Low off and on makes it the latest enabled, so the same tie at priority 1 now goes
    // the other way.
    low.SetEnabled(false);
    low.SetEnabled(true);
    Step();
    EXPECT_EQ(brain.activeVirtualCamera(), &low);

    // Deactivating the whole object takes its camera out of the choice just as disabling the
    // component does below.
    low.gameObject().SetActive(false);
    Step();
    EXPECT_EQ(brain.activeVirtualCamera(), &high);
    high.SetEnabled(false);
    Step();
    EXPECT_EQ(brain.activeVirtualCamera(), nullptr);
    EXPECT_EQ(mainObject.transform().position(), Vector3(2, 0, 0)); // nothing to show: the view stays
}

TEST_F(CameraBrainTest, FollowsWithItsOffsetAndLooksAtItsTarget) {
    GameObject& player = world.CreateGameObject("Player");
    GameObject& boss = world.CreateGameObject("Boss");
    boss.transform().SetPosition({0, 0, 20});
    VirtualCamera& vcam = MakeVirtual("Follow", 1, Vector3::zero());
    vcam.SetFollow(&player.transform());
    vcam.SetLookAt(&boss.transform());
    vcam.SetFollowOffset({0, 5, -10});
    // The player moves after SetFollow, so the test passes only if the target's position is read
    // during the step: (3, 0, 0) plus the offset (0, 5, -10) gives (3, 5, -10).
    player.transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_EQ(mainObject.transform().position(), Vector3(3, 5, -10));
    const Vector3 forward = mainObject.transform().forward();
    const Vector3 expected = (Vector3(0, 0, 20) - Vector3(3, 5, -10)).normalized();
    // Both vectors have length one, so a dot product of 1 means that they point the same way.
    EXPECT_NEAR(Vector3::Dot(forward, expected), 1.0f, 1e-5f);
}

TEST_F(CameraBrainTest, ExtensionsHearEveryStageInOrderAndAdjustTheState) {
    VirtualCamera& vcam = MakeVirtual("Cam", 1, {0, 0, 0});
    GameObject& target = world.CreateGameObject("Target");
    // The target is level with the lifted camera. Aiming from (0, 100, 0) to (0, 100, 10) gives
    // exactly forward, while aiming from y = 0 would look steeply up and give a dot product of
    // about 0.1.
    target.transform().SetPosition({0, 100, 10});
    vcam.SetLookAt(&target.transform());
    StageRecorder& recorder = vcam.gameObject().AddComponent<StageRecorder>();
    Step();
    EXPECT_EQ(recorder.stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Noise,
                                                         CameraStage::Finalize}));
    EXPECT_EQ(mainObject.transform().position(), Vector3(0, 100, 0));
    EXPECT_NEAR(Vector3::Dot(mainObject.transform().forward(), Vector3::forward()), 1.0f, 1e-5f);

    recorder.SetEnabled(false);
    // Cleared so that the emptiness check speaks only of the step taken while the extension is
    // disabled.
    recorder.stages.clear();
    Step();
    EXPECT_TRUE(recorder.stages.empty());
    EXPECT_EQ(mainObject.transform().position(), Vector3(0, 100, 0)); // the camera's own Transform kept the lift
}

TEST_F(CameraBrainTest, ABlendEasesFromTheOldViewToTheNew) {
    testing_support::SetField(brain, "defaultBlend", 1.0f);
    MakeVirtual("From", 1, {0, 0, 0});
    Step();
    VirtualCamera& to = MakeVirtual("To", 2, {10, 0, 0});
    Step();
    EXPECT_TRUE(brain.isBlending());
    EXPECT_EQ(brain.activeVirtualCamera(), &to);
    float last = mainObject.transform().position().x;
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(last, 10.0f);
    // These 59 steps and the one above make 60 steps of 1/60 s, the full second of the blend. The
    // position may stand still between frames but must not go back.
    for (int frame = 0; frame < 59; ++frame) {
        Step();
        EXPECT_GE(mainObject.transform().position().x, last);
        last = mainObject.transform().position().x;
    }
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(mainObject.transform().position(), Vector3(10, 0, 0));
}

} // namespace
} // namespace ember
