// The level's end: the win on the wave's last death, the losses "Enemies Reached You" and "No Bullets Left" (one
// second after the belt first ran empty), their screens and the stored attempts; the first outcome of a level
// stands against every later win or loss.
#include "StageScene.h"

#include "ember/physics/BoxCollider.h"
#include "ember/physics/Rigidbody.h"
#include "ember/ui/Text.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/LoseTrigger.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/EventManager.h"
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using Orvane::Core::EventManager;

// Counts how often a win and a loss are announced, so that a test can tell one announcement from a
// repeated one.
class OutcomeProbe : public ember::Behaviour {
    EMBER_TYPE(OutcomeProbe, ember::Behaviour)
public:
    int won = 0, lost = 0;
    void Won() { ++won; }
    void Lost() { ++lost; }

protected:
    void Awake() override {
        EventManager::LevelSuccessed.Subscribe(this, &OutcomeProbe::Won);
        EventManager::LevelFailed.Subscribe(this, &OutcomeProbe::Lost);
    }
    // The events are static and outlive this component; a subscription left behind would call into
    // a destroyed object in a later test.
    void OnDestroy() override {
        EventManager::LevelSuccessed.Unsubscribe(this, &OutcomeProbe::Won);
        EventManager::LevelFailed.Unsubscribe(this, &OutcomeProbe::Lost);
    }
};

// The stage fixture at level 2 after two failed attempts, its single enemy alive.
class Ending : public StageScene {
public:
    // The stored values are written before the first Step, so the stage starts from them: a loss
    // then gives 3 attempts, a win level 3.
    Ending() {
        ember::Prefs::SetInt("Level", 2);
        ember::Prefs::SetInt("Attempts", 2);
        probe = &ember::GameObject::Create("outcomes").AddComponent<OutcomeProbe>();
        Step();
    }
    StageManager& Stage() { return Get<StageManager>("Stage"); }
    Enemy& TheEnemy() { return Get<Enemy>("Enemy"); }
    // Deals one more than the enemy's health, so a single hit is enough. The damage is first
    // announced, then applied, then taken. The wave does not learn of the death from this: a test
    // that wants the win must also call EnemyDied on the EnemyManager.
    void Kill(Enemy& enemy) {
        enemy.CheckWillDie(enemy.Health() + 1);
        enemy.ApplyDamage(enemy.Health() + 1);
        enemy.TakeDamage();
    }
    bool Shown(const char* name) { return Object(name).activeSelf(); }
    std::string LoseText() { return Get<ember::Text>("LoseText").text(); }
    int Attempts() { return ember::Prefs::GetInt("Attempts", 0); }
    int Level() { return ember::Prefs::GetInt("Level", 1); }

    // Not owned: the component belongs to the object created in the constructor.
    OutcomeProbe* probe = nullptr;
};

// Ending is kept apart from the gtest fixture so that LevelEndOutcome can build a fresh one for
// each of its cases.
class LevelEnd : public ::testing::Test, public Ending {};

TEST_F(LevelEnd, TheWaveIsGivenTheQuotaBeforeTheFirstFrame) {
    // The wave has a single enemy, so the whole quota falls to it as health.
    EXPECT_EQ(TheEnemy().Health(), testing_support::Field<float>(Stage(), "meltedAmountToWin"));
}

TEST_F(LevelEnd, EnemiesLeftASecondAfterTheBeltRanEmptyLoseWithNoBulletsLeft) {
    // Switched on by hand, so that the later check that it is hidden proves something.
    Object("BossUI").SetActive(true);
    for (int ask = 0; ask < 3; ++ask) Stage().CheckGameEndState();
    // At 60 frames a second, 59 frames fall just short of the second and the next 2 carry the
    // count to 61, past it.
    Step(59);
    EXPECT_FALSE(Shown("LoseUI")) << "not before a second has passed";
    Step(2);
    EXPECT_TRUE(Shown("LoseUI"));
    EXPECT_FALSE(Shown("BossUI"));
    EXPECT_EQ(LoseText(), "No Bullets Left");
    EXPECT_EQ(Attempts(), 3);
    EXPECT_EQ(probe->lost, 1) << "three empty requests, one check";
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Orvane::Core::GameManager::Instance()->GameState(), Orvane::Core::GameState::End);
    EXPECT_TRUE(TheEnemy().GetComponent<ember::Animator>()->GetBool("Idle")) << "the wave stands idle";
}

TEST_F(LevelEnd, TheLastDeathWinsAndClearsTheAttempts) {
    Object("BossUI").SetActive(true);
    Kill(TheEnemy());
    // Stands for the wave's report of the death; with the only enemy gone, this is what wins the
    // level.
    Get<EnemyManager>("Wave").EnemyDied();
    EXPECT_TRUE(Shown("WinUI"));
    EXPECT_FALSE(Shown("BossUI"));
    EXPECT_EQ(Attempts(), 0);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(probe->won, 1);
    Stage().CheckGameEndState();
    // 90 frames are a second and a half, longer than the one-second wait, so a loss still on its
    // way would have shown by now.
    Step(90);
    EXPECT_FALSE(Shown("LoseUI")) << "the wave was empty when the check came";
}

TEST_F(LevelEnd, AnEnemyAtTheMachineLosesAndTheSameLevelIsBuiltAgain) {
    Stage().LoseLevelEnemy();
    EXPECT_EQ(LoseText(), "Enemies Reached You");
    EXPECT_EQ(Attempts(), 3);
    EXPECT_EQ(Level(), 2);
}

// A stored count out of range reads as the nearest one a loss can still add to: never below 0, never wrapped round.
TEST(LevelEndAttempts, AStoredCountOutOfRangeReadsAsTheNearestThatALossCanCount) {
    // INT_MAX reads as 2147483646, so that the loss can add 1 and store 2147483647 without
    // overflow. -5 reads as 0, and the loss stores 1.
    struct Case {
        int stored;
        const char* label;
        int afterLoss;
    };
    for (const Case c :
         {Case{2, "Attempts: 2", 3}, Case{-5, "Attempts: 0", 1}, Case{INT_MAX, "Attempts: 2147483646", INT_MAX}}) {
        StageScene scene;
        // Stored before the first Step, as the label is expected to show the count from that frame
        // on.
        ember::Prefs::SetInt("Attempts", c.stored);
        scene.Step();
        EXPECT_EQ(scene.Get<ember::Text>("Attempts").text(), c.label) << c.stored;
        scene.Get<StageManager>("Stage").LoseLevelEnemy();
        EXPECT_EQ(ember::Prefs::GetInt("Attempts", 0), c.afterLoss) << c.stored;
    }
}

TEST(LevelEndOutcome, TheFirstOutcomeOfALevelStands) {
    struct Case {
        const char* name;
        // Plain function pointers are enough, because the lambdas below capture nothing and get
        // the scene as their argument.
        void (*first)(Ending&);
        void (*later)(Ending&);
    };
    const Case cases[] = {
        {"reached, then the last enemy dies", [](Ending& t) { t.Stage().LoseLevelEnemy(); },
         [](Ending& t) {
             t.Kill(t.TheEnemy());
             t.Get<EnemyManager>("Wave").EnemyDied();
         }},
        {"reached, then the belt runs empty", [](Ending& t) { t.Stage().LoseLevelEnemy(); },
         [](Ending& t) {
             t.Stage().CheckGameEndState();
             // Waits past the second after which an empty belt would lose the level again and
             // change the text to "No Bullets Left".
             t.Step(90);
         }},
        {"won, then reached", [](Ending& t) { t.Stage().WinLevel(); }, [](Ending& t) { t.Stage().LoseLevelEnemy(); }},
    };
    for (const Case& c : cases) {
        // A new scene for each case: an outcome that already stands would otherwise block the
        // first one of the next case.
        Ending t;
        c.first(t);
        // Everything an outcome can change is noted after the first one; the later one must leave
        // all of it as it was.
        const int attempts = t.Attempts(), level = t.Level(), won = t.probe->won, lost = t.probe->lost;
        const bool winShown = t.Shown("WinUI"), loseShown = t.Shown("LoseUI");
        const std::string text = t.LoseText();
        c.later(t);
        EXPECT_EQ(t.Attempts(), attempts) << c.name;
        EXPECT_EQ(t.Level(), level) << c.name;
        EXPECT_EQ(t.probe->won, won) << c.name;
        EXPECT_EQ(t.probe->lost, lost) << c.name;
        EXPECT_EQ(t.Shown("WinUI"), winShown) << c.name;
        EXPECT_EQ(t.Shown("LoseUI"), loseShown) << c.name;
        EXPECT_EQ(t.LoseText(), text) << c.name;
    }
}

TEST(LoseTriggerTest, TwoEnemiesInTheVolumeInOneFrameLoseTheLevelOnce) {
    StageScene scene;
    ember::Prefs::SetInt("Attempts", 0);
    auto& volume = ember::GameObject::Create("Lose Volume");
    volume.AddComponent<ember::BoxCollider>().SetIsTrigger(true);
    volume.AddComponent<LoseTrigger>();
    // Built like the walkers below except for the tag, so the tag alone decides whether an entry
    // counts.
    auto& stranger = ember::GameObject::Create("Stranger");
    stranger.AddComponent<ember::BoxCollider>();
    stranger.AddComponent<ember::Rigidbody>().SetIsKinematic(true);
    scene.Step(3);
    EXPECT_EQ(ember::Prefs::GetInt("Attempts", 0), 0) << "only enemies count";
    for (const char* name : {"Walker A", "Walker B"}) {
        auto& walker = ember::GameObject::Create(name);
        walker.SetTag("Enemy");
        walker.AddComponent<ember::BoxCollider>();
        walker.AddComponent<ember::Rigidbody>().SetIsKinematic(true);
    }
    // Both walkers are created before any frame runs, so they enter together; the second must not
    // raise the count to 2.
    scene.Step(3);
    EXPECT_EQ(ember::Prefs::GetInt("Attempts", 0), 1);
    EXPECT_EQ(scene.Get<ember::Text>("LoseText").text(), "Enemies Reached You");
}

} // namespace

EMBER_DEFINE_TYPE(OutcomeProbe)
void OutcomeProbe::Describe(ember::TypeBuilder<OutcomeProbe>&) {}
