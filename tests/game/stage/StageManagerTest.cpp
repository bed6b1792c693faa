// The melting phase's controller: timer and labels before the start, the quota, the verdict once per start, and
// the way into the boss fight through the transition and intro clips' events.
#include "StageScene.h"

#include "ember/camera/VirtualCamera.h"
#include "ember/core/Time.h"
#include "ember/ui/Image.h"
#include "ember/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/events/GameEvent.h"
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

#include <string>

EMBER_DEFINE_TYPE(StageProbe)
void StageProbe::Describe(ember::TypeBuilder<StageProbe>& type) {
    // Describe is a member, so it can take the addresses of these private methods and register
    // them under the names reflection looks up.
    type.Method("FirstPhaseEnd", &StageProbe::FirstPhaseEnd).Method("BossBattleStart", &StageProbe::BossBattleStart);
}
// The frame number is kept rather than a flag: the list's size shows how often the event was
// raised, its entries when.
void StageProbe::FirstPhaseEnd() { firstPhaseEnds.push_back(ember::Time::frameCount()); }
void StageProbe::BossBattleStart() { bossBattleStarts.push_back(ember::Time::frameCount()); }

namespace {

using Orvane::Core::GameManager;
using Orvane::Core::GameState;

// StageScene loads the scene in its constructor, so a test body can still change fields and saves
// before the first frame runs.
class StageManagerTest : public ::testing::Test, public StageScene {
protected:
    StageManager& Stage() { return Get<StageManager>("Stage"); }
    // The reference goes straight into the controller's field; a wrong name or a type T that
    // differs from the registered one throws std::invalid_argument.
    template <class T> T& Var(std::string_view field) { return testing_support::Field<T>(Stage(), field); }
    std::string Label(const std::string& name) { return Get<ember::Text>(name).text(); }
    StageProbe& Probe() { return Get<StageProbe>("Probe"); }
    void StartLevel() { GameManager::Instance()->StartLevel(); }
};

// The upgrade level and the attempts are stored before the first Step, because that frame fills
// the labels. The 63 s read as 1 minute and 3 seconds, and the quota of 30 is half of the 60 the
// three objects hold.
TEST_F(StageManagerTest, BeforeTheStartTheLabelsShowTheUpgradedTimeTheEmptyBarAndTheAttempts) {
    SetUpgrade("StageTime", 3);
    ember::Prefs::SetInt("Attempts", 2);
    Step();
    EXPECT_FLOAT_EQ(Var<float>("timer"), 63.0f);
    EXPECT_EQ(Label("Timer"), "1:03");
    EXPECT_FLOAT_EQ(Var<float>("meltedAmountToWinOriginal"), 60.0f) << "10 + 20 + 30";
    EXPECT_FLOAT_EQ(Var<float>("meltedAmountToWin"), 30.0f);
    EXPECT_EQ(Label("Amount"), "0.0");
    EXPECT_EQ(Label("Attempts"), "Attempts: 2");
    EXPECT_FALSE(Var<bool>("isStageRunning"));
    // Sixty frames are one second, so a clock already running would read about 62 here.
    Step(60);
    EXPECT_FLOAT_EQ(Var<float>("timer"), 63.0f) << "the clock waits for the level to start";
    EXPECT_FLOAT_EQ(Get<ember::Image>("Bar").fillAmount(), 0.0f);
}

TEST(StageManager, TheTimerLabelIsMinutesAndTwoDigitSecondsTruncated) {
    struct Case {
        float seconds;
        const char* label;
    };
    // Each case needs a scene of its own, since stageTime must be set before the first frame takes
    // it over. 65.9 s must give 1:05, where rounding would give 1:06.
    for (const Case c : {Case{65.9f, "1:05"}, Case{30, "0:30"}, Case{600, "10:00"}, Case{0.4f, "0:00"}}) {
        StageScene scene;
        testing_support::SetField(scene.Get<StageManager>("Stage"), "stageTime", c.seconds);
        scene.Step();
        EXPECT_EQ(scene.Get<ember::Text>("Timer").text(), c.label) << c.seconds;
    }
}

TEST(StageManager, TheVerdictComparesTheMeltedMetalWithTheQuotaWhenTheTimeRunsOut) {
    struct Case {
        float melted;
        bool wellDone;
    };
    // The two amounts sit on either side of the quota of 30: reaching it exactly wins, 29.9 loses.
    for (const Case c : {Case{30, true}, Case{29.9f, false}}) {
        StageScene scene;
        auto& stage = scene.Get<StageManager>("Stage");
        // 0.99 s falls between two frames: 59 frames make 0.983 s and 60 make 1 s, so the phase
        // ends in the 60th whatever the float rounding.
        testing_support::SetField(stage, "stageTime", 0.99f);
        scene.Step();
        GameManager::Instance()->StartLevel();
        stage.Melted(c.melted);
        scene.Step(59);
        EXPECT_TRUE(testing_support::Field<bool>(stage, "isStageRunning"));
        scene.Step();
        EXPECT_FALSE(testing_support::Field<bool>(stage, "isStageRunning")) << c.melted;
        EXPECT_EQ(testing_support::Field<bool>(stage, "willWinInBossFight"), c.wellDone) << c.melted;
        EXPECT_EQ(scene.Object("WellDone").activeSelf(), c.wellDone);
        EXPECT_EQ(scene.Object("TimeIsUp").activeSelf(), !c.wellDone);
        EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Idle);
        EXPECT_EQ(scene.Get<StageProbe>("Probe").firstPhaseEnds.size(), 1u);
    }
}

TEST_F(StageManagerTest, AllMetalMeltedStopsThePhaseAtOnceAndLaterMeltsOnlyMoveTheBar) {
    Step();
    StartLevel();
    Stage().Melted(10);
    Stage().Melted(20);
    EXPECT_TRUE(Var<bool>("isStageRunning")) << "the quota alone does not stop the phase";
    // The sum reaches 60, all the metal there is, and the phase must stop inside this call: no
    // Step comes before the checks.
    Stage().Melted(30);
    EXPECT_FALSE(Var<bool>("isStageRunning"));
    EXPECT_TRUE(Var<bool>("willWinInBossFight"));
    EXPECT_TRUE(Object("WellDone").activeSelf());
    ASSERT_EQ(Probe().firstPhaseEnds.size(), 1u);

    // 60 + 12.25 = 72.25 is exact in binary, so the label's last digit really tests how a half is
    // rounded. Bar and label are read 31 frames later, just over half a second.
    Stage().Melted(12.25f);
    Step(31);
    EXPECT_EQ(Label("Amount"), "72.3") << "one decimal, the half rounded up";
    EXPECT_FLOAT_EQ(Get<ember::Image>("Bar").fillAmount(), 1.0f);
    EXPECT_EQ(Probe().firstPhaseEnds.size(), 1u) << "no second verdict";
    EXPECT_FALSE(Object("TimeIsUp").activeSelf());
}

TEST_F(StageManagerTest, MeltedMetalFillsTheBarAndMovesTheMarkerWithinItsEnds) {
    Step();
    const ember::Vector3 start = Object("Marker").transform().position();
    const ember::Vector3 end = Object("MarkerMax").transform().position();
    // The level has not been started, yet melting already counts: 15 of 30 puts the bar at 0.5 and
    // the marker midway between its ends.
    Stage().Melted(15);
    Step(31);
    EXPECT_NEAR(Get<ember::Image>("Bar").fillAmount(), 0.5f, 1e-5f);
    EXPECT_NEAR((Object("Marker").transform().position() - (start + end) * 0.5f).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(Label("Amount"), "15.0");
    // 45 of 30 would be 1.5; bar and marker stop at their ends while the label keeps the true sum.
    Stage().Melted(30);
    Step(31);
    EXPECT_FLOAT_EQ(Get<ember::Image>("Bar").fillAmount(), 1.0f);
    EXPECT_NEAR((Object("Marker").transform().position() - end).magnitude(), 0.0f, 1e-4f) << "a full bar at 45 of 30";
    EXPECT_EQ(Label("Amount"), "45.0");
}

TEST_F(StageManagerTest, AFrameLongerThanTheTimeLeftShowsZeroAndStopsInThatFrame) {
    testing_support::SetField(Stage(), "stageTime", 0.25f);
    Step();
    StartLevel();
    // Calls the world directly because the fixture's Step only makes 1/60 s frames. 0.25 - 0.3 is
    // below zero, and the label must not show that.
    world.Step(0.3);
    EXPECT_EQ(Label("Timer"), "0:00");
    EXPECT_FALSE(Var<bool>("isStageRunning"));
    EXPECT_TRUE(Object("TimeIsUp").activeSelf());
}

TEST_F(StageManagerTest, TheEntryWaitsTheDelayThenSwitchesInOneFrameAndTheClipEventsStartTheFight) {
    testing_support::SetField(Stage(), "stageTime", 0.99f);
    Step();
    StartLevel();
    Step(60);
    ASSERT_TRUE(Object("TimeIsUp").activeSelf());
    const uint64_t verdict = ember::Time::frameCount();
    // The event is raised in the very frame of the verdict, the frame from which the delay is
    // counted below.
    ASSERT_EQ(Probe().firstPhaseEnds, std::vector<uint64_t>{verdict});

    // Takes the verdict label as the reference and expects the UI, the boss camera and the
    // transition to agree with it, so a switch spread over several frames fails.
    auto entered = [&] {
        const bool hidden = !Object("TimeIsUp").activeSelf();
        EXPECT_EQ(!Object("GameplayUI").activeSelf(), hidden);
        EXPECT_EQ(Get<ember::VirtualCamera>("BossCam").priority() == 1, hidden);
        EXPECT_EQ(Get<ember::Animation>("Transition").isPlaying(), hidden);
        return hidden;
    };
    // 89 frames are 1.483 s; the 90th completes the 1.5 s.
    Step(89);
    EXPECT_FALSE(entered()) << "1.5 s have not passed yet";
    Step();
    EXPECT_TRUE(entered());
    EXPECT_EQ(Get<ember::VirtualCamera>("GameCam").priority(), 0);
    EXPECT_EQ(ember::Time::frameCount() - verdict, 90u);
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::Idle);

    // The transition's event comes 60 frames after the switch, and the intro's 30 frames after
    // that.
    Step(59);
    EXPECT_FALSE(Object("Intro").activeSelf());
    Step();
    EXPECT_TRUE(Object("Intro").activeSelf()) << "the transition's end event shows the intro";
    EXPECT_FALSE(Object("BossUI").activeSelf());
    Step(30);
    EXPECT_TRUE(Object("BossUI").activeSelf()) << "the intro's event starts the fight";
    EXPECT_FALSE(Object("Intro").activeSelf());
    EXPECT_EQ(GameManager::Instance()->GameState(), GameState::End);
    EXPECT_EQ(Probe().bossBattleStarts.size(), 1u);
}

TEST_F(StageManagerTest, ADestroyedLevelsControllerNoLongerHearsLevelStarts) {
    Step();
    // LevelStarted is static and outlives the level, so a handler left on it would still be called
    // by the StartLevel below.
    ember::World::Current().Destroy(Object("Level"));
    Step();
    StartLevel();
    Step();
    EXPECT_EQ(Orvane::Core::EventManager::LevelStarted.Count(), 0u);
}

} // namespace
