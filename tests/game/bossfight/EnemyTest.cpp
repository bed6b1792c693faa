// Enemies and their wave: walking only in the boss fight, two-stage damage, death on the layer "Default" in the
// dead colour, "Idle" for all once the level is lost; the wave shares the quota out as health and keeps its bar
// on the enemies still alive.
#include "BossFightScene.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/tween/Tweens.h"
#include "game/framework/events/EventManager.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Orvane::Core::GameState;
using testing_support::Field;
using testing_support::SetField;

// Puts enemies through walking, being shot, dying and losing, and checks how the wave follows
// their health. A hit has three calls in a fixed order: CheckWillDie compares the damage with the
// health left, ApplyDamage subtracts it, and TakeDamage is the landing, which updates the bar,
// raises events and carries out the death. Animation triggers are read back as bools. The wave's
// bar changes once CheckEnemiesHealth is called and frames have run.
class Enemies : public BossFightScene {
protected:
    static bool Trigger(ember::GameObject* enemy, const char* name) {
        return enemy->GetComponent<ember::Animator>()->GetBool(name);
    }
    static float Bar(ember::GameObject* enemy) { return enemy->GetComponentInChildren<ember::Image>()->fillAmount(); }
    float WaveBar() const { return Object("WaveBar").GetComponent<ember::Image>()->fillAmount(); }
};

TEST_F(Enemies, TheyStandUntilTheBossFightAndThenWalkAheadStartingToRunOnce) {
    Frames(30);
    EXPECT_EQ(a->transform().position(), (ember::Vector3{0, 1, 10}));
    EXPECT_FALSE(Trigger(a, "run1") || Trigger(a, "run2"));
    // Set straight into the field, which is enough for the enemies to start walking on the next
    // frame.
    SetState(GameState::End);
    Frame(0.1);
    // The speed is 2 units per second, so a frame of 0.1 s moves the enemy from z 10 to 9.8, and
    // the second one to 9.6.
    EXPECT_NEAR(a->transform().position().z, 10 - 2 * 0.1f, 1e-4f) << "moved and started running in one frame";
    // Either run trigger will do; the test does not fix which one is picked.
    EXPECT_TRUE(Trigger(a, "run1") || Trigger(a, "run2"));
    EXPECT_FALSE(Trigger(a, "boss_walk"));
    Frame(0.1);
    EXPECT_NEAR(a->transform().position().z, 10 - 4 * 0.1f, 1e-4f);
}

TEST_F(Enemies, TheBossWalksAndDiesByItsOwnTriggers) {
    // Marked as a boss before the first frame of the fight, because that frame picks the trigger
    // to move with.
    SetField(E(b), "boss", true);
    SetState(GameState::End);
    Frame();
    EXPECT_TRUE(Trigger(b, "boss_walk"));
    EXPECT_FALSE(Trigger(b, "run1") || Trigger(b, "run2"));
    E(b).SetHealth(1);
    E(b).CheckWillDie(1);
    E(b).ApplyDamage(1);
    E(b).TakeDamage();
    EXPECT_TRUE(Trigger(b, "boss_die"));
    EXPECT_FALSE(Trigger(b, "die1") || Trigger(b, "die2"));
}

TEST_F(Enemies, DamageIsCommittedAtTheShotAndKillsAtTheLanding) {
    Enemy& enemy = E(a);
    enemy.SetHealth(10);
    // Health 10 less 4 per shot. It is not held at zero, so the third shot leaves -2.
    const float left[] = {6, 2, -2};
    for (int shot = 0; shot < 3; ++shot) {
        enemy.CheckWillDie(4);
        enemy.ApplyDamage(4);
        EXPECT_EQ(enemy.Health(), left[shot]);
        // True from the third shot, when 4 damage meets 2 health, although nothing has landed yet.
        EXPECT_EQ(enemy.WillDie(), shot == 2) << "shot " << shot;
    }
    EXPECT_EQ(a->layer(), 0) << "marked: off the enemy layer";
    // One landing is enough to carry out the death, since all three shots are already subtracted.
    enemy.TakeDamage();
    EXPECT_EQ(Raised("ShotCount"), 1);
    EXPECT_EQ(Raised("DieCount"), 1);
    EXPECT_TRUE(Trigger(a, "die1") || Trigger(a, "die2"));
    EXPECT_FALSE(a->transform().GetChild(1).gameObject().activeSelf()) << "bar hidden";
    EXPECT_EQ(a->GetComponentInChildren<ember::MeshRenderer>()->color(), (ember::Color{0.2f, 0.2f, 0.2f, 1}));
    enemy.TakeDamage();
    enemy.TakeDamage();
    EXPECT_EQ(Raised("ShotCount"), 1) << "a dead enemy raises nothing";
    EXPECT_EQ(Raised("DieCount"), 1);
    SetState(GameState::End);
    // This enemy died before the walk began, so even the first frame of the fight must not move
    // it.
    Frame(0.1);
    EXPECT_EQ(a->transform().position(), (ember::Vector3{0, 1, 10})) << "the dead stay where they fell";
}

TEST_F(Enemies, ALandingShowsTheCommittedHealthOnTheBarAndZeroMarks) {
    Enemy& enemy = E(a);
    enemy.SetHealth(10);
    enemy.CheckWillDie(5);
    enemy.ApplyDamage(5);
    enemy.CheckWillDie(2);
    enemy.ApplyDamage(2);
    enemy.TakeDamage();
    // 10 - 5 - 2 leaves 3, and 3 / 10 is 0.3. The bar shows both shots although only one has
    // landed.
    EXPECT_NEAR(Bar(a), 0.3f, 1e-6f);
    // Compared with the health before subtraction: damage equal to what is left is enough to mark
    // the enemy.
    enemy.CheckWillDie(3);
    EXPECT_TRUE(enemy.WillDie()) << "3 of 3 leaves exactly zero";
}

// The equal shares of a load do not add up to it exactly in floats: a wave given exactly the metal melted must
// still fall to it, while health that is really left keeps the enemy up.
TEST_F(Enemies, TheSharesOfTheLoadsMeltedUseUpTheHealthTheyAddUpTo) {
    struct Case {
        float health;
        std::vector<std::pair<float, int>> loads; // damage and bullet count, fired whole in this order
        bool falls;
    };
    // Three shares of 10 / 3 need not add up to exactly 10 in floats, so a tiny remainder has to
    // count as zero. The second case reaches 50 through 20 + 20 + 10, which lets rounding build up
    // over eleven bullets. In the last case 0.01 is really left, and the enemy must stand.
    for (const Case& c :
         {Case{10, {{10, 3}}, true}, Case{50, {{20, 4}, {20, 4}, {10, 3}}, true}, Case{10, {{9.99f, 3}}, false}}) {
        // A world of its own for each case, hiding the fixture's, so that a death in one case does
        // not carry over to the next.
        ember::World world;
        ember::ContentLoader loader(kRoot);
        loader.LoadScene("scenes/BossFight.json");
        Enemy& enemy = *testing_support::ObjectNamed(world, "EnemyA").GetComponent<Enemy>();
        enemy.SetHealth(c.health);
        for (const auto& [damage, count] : c.loads) {
            const float share = damage / static_cast<float>(count);
            for (int bullet = 0; bullet < count; ++bullet) {
                enemy.CheckWillDie(share);
                enemy.ApplyDamage(share);
            }
        }
        // One landing after the loop, so the outcome rests on the summed damage and not on the
        // number of landings.
        enemy.TakeDamage();
        EXPECT_EQ(enemy.WillDie(), c.falls) << c.health << " health, " << c.loads.size() << " loads";
        EXPECT_EQ(enemy.Died(), c.falls) << c.health << " health, " << c.loads.size() << " loads";
    }
}

TEST_F(Enemies, ALostLevelStopsEveryEnemyTheDeadToo) {
    SetState(GameState::End);
    Frame();
    // The second enemy is killed first, so the lost level meets one walking enemy and one dead
    // one.
    E(b).SetHealth(1);
    E(b).CheckWillDie(1);
    E(b).ApplyDamage(1);
    E(b).TakeDamage();
    Orvane::Core::EventManager::FailLevel(1);
    EXPECT_TRUE(Trigger(a, "Idle"));
    EXPECT_TRUE(Trigger(b, "Idle"));
    // This enemy had begun to walk, so an unchanged position after ten more frames shows that it
    // stopped.
    const ember::Vector3 at = a->transform().position();
    Frames(10);
    EXPECT_EQ(a->transform().position(), at);
}

TEST_F(Enemies, ContentRefusesEnemiesThatCouldNotRunDieOrKeepTheirWayAndAWaveWithoutEnemies) {
    struct Case {
        const char* wave;
        const char* error; // null: clean
    };
    // %B, %R and %D are placeholders for the boss flag and the two trigger lists. The test swaps
    // them out by position, so each must appear exactly once.
    const std::string enemy =
        R"({"name": "E", "components": [{"type": "Animator"}, {"type": "MeshRenderer"},
                                        {"type": "Enemy", "boss": %B, "runTriggers": %R, "dieTriggers": %D}]})";
    auto make = [&](const char* boss, const char* run, const char* die) {
        // Works on a copy and searches anew for each placeholder, since a replacement can shift
        // the ones after it.
        std::string s = enemy;
        s.replace(s.find("%B"), 2, boss);
        s.replace(s.find("%R"), 2, run);
        s.replace(s.find("%D"), 2, die);
        return s;
    };
    const std::string ok = make("false", R"(["r"])", R"(["d"])");
    // Each entry pairs the children of the wave with a piece of the error expected. A boss may
    // have empty trigger lists, while an ordinary enemy needs both; an empty string makes a wave
    // without children.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {ok, nullptr},
        {make("true", "[]", "[]"), nullptr},
        {make("false", "[]", R"(["d"])"), "runTriggers"},
        {make("false", R"(["r"])", "[]"), "dieTriggers"},
        {"", "at least one enemy"},
        {R"({"name": "E", "components": [{"type": "Animator"}, {"type": "MeshRenderer"}, {"type": "Enemy", "boss": true,
             "moveSpeed": {"UseConstant": true, "ConstantValue": -1}}]})",
         "Wave/E:Enemy: moveSpeed: must be 0 to 20"},
        {R"({"name": "E", "components": [{"type": "Animator"}, {"type": "MeshRenderer"}, {"type": "Enemy", "boss": true,
             "moveSpeed": {"UseConstant": true, "ConstantValue": 1e30}}]})",
         "Wave/E:Enemy: moveSpeed"},
        {ok + R"(, {"name": "Stray"})", "'Stray' is not an Enemy"},
    };
    // The cases below produce errors on purpose, so they are kept off stderr.
    ember::Debug::SetEchoToStderr(false);
    for (const auto& [children, error] : cases) {
        ember::ContentLoader loader(kRoot);
        // The children go into the JSON array as they are, so one string can hold several objects,
        // as the one with the stray does.
        loader.LoadSceneText(
            "scenes/Wave.json",
            R"({"objects": [{"name": "Wave", "components": [{"type": "EnemyManager"}], "children": [)" + children +
                "]}]}");
        if (!error) {
            EXPECT_EQ(loader.errors(), std::vector<std::string>{}) << children;
        } else {
            // Exactly one error, so a mistake is neither missed nor reported twice; the text is
            // then matched by a part of it.
            ASSERT_EQ(loader.errors().size(), 1u) << children;
            EXPECT_NE(loader.errors().front().find(error), std::string::npos) << loader.errors().front();
        }
    }
    ember::Debug::SetEchoToStderr(true);
}

// A wave built the way content builds it: bosses first, then ordinary enemies, all children of the manager.
EnemyManager& MakeWave(int bosses, int ordinary) {
    auto& holder = ember::GameObject::Create("wave");
    // Kept inactive while the wave is put together, so the manager and its enemies become active
    // with parents, boss flags and health bar already set.
    holder.SetActive(false);
    for (int i = 0; i < bosses + ordinary; ++i) {
        auto& go = ember::GameObject::Create("enemy" + std::to_string(i));
        go.transform().SetParent(&holder.transform(), false);
        // The first objects made become the bosses: with 1 and 4, index 0 is the boss and 1 to 4
        // are ordinary.
        SetField(go.AddComponent<Enemy>(), "boss", i < bosses);
    }
    auto& wave = holder.AddComponent<EnemyManager>();
    SetField(wave, "totalHealthBar",
             ember::Ref<ember::Image>(ember::GameObject::Create("bar").AddComponent<ember::Image>()));
    holder.SetActive(true);
    return wave;
}

TEST_F(Enemies, TheQuotaIsSharedHalfToTheBossesWhenOrdinaryEnemiesComeAlong) {
    struct Case {
        int bosses, ordinary;
        float total, boss, each;
    };
    // With 1 boss and 4 others, 100 splits into 50 for the boss and 50 / 4 = 12.5 for each other.
    // With 2 and 3, 120 gives 60 / 2 = 30 and 60 / 3 = 20. If one kind is absent, the other gets
    // the whole, as in 80 / 5 = 16, and the zero in the row is not compared with anything.
    for (const Case c :
         {Case{1, 4, 100, 50, 12.5f}, Case{2, 3, 120, 30, 20}, Case{1, 0, 80, 80, 0}, Case{0, 5, 80, 0, 16}}) {
        EnemyManager& wave = MakeWave(c.bosses, c.ordinary);
        wave.CalculateEnemyHealth(c.total);
        for (const auto& enemy : wave.Enemies()) {
            EXPECT_EQ(enemy->Health(), enemy->Boss() ? c.boss : c.each) << c.bosses << " + " << c.ordinary;
            // Sharing out the quota sets the maximum too, so each enemy starts with a full bar.
            EXPECT_EQ(enemy->MaxHealth(), enemy->Health());
        }
        EXPECT_NEAR(Field<float>(wave, "totalHealthOfEnemies"), c.total, 1e-4f);
        // Compared exactly, while the total itself may differ slightly from the quota through
        // rounding of the shares.
        EXPECT_EQ(Field<float>(wave, "currentHealth"), Field<float>(wave, "totalHealthOfEnemies"));
    }
}

TEST_F(Enemies, TheWaveBarTweensToTheLivingShareAndARestartGoesOnFromWhereItIs) {
    wave->CalculateEnemyHealth(20);
    Frames(60);
    EXPECT_EQ(WaveBar(), 1);
    // Subtracts health without a landing. Each enemy has 10 of the 20, so 15 / 20 = 0.75 is the
    // next level of the bar.
    E(a).ApplyDamage(5);
    wave->CheckEnemiesHealth();
    Frames(60);
    EXPECT_NEAR(WaveBar(), 0.75f, 1e-5f);
    E(a).ApplyDamage(5);
    wave->CheckEnemiesHealth();
    // Six frames are 0.1 s, which catches the bar between 0.75 and 0.5.
    Frames(6);
    const float midway = WaveBar();
    EXPECT_LT(midway, 0.75f);
    EXPECT_GT(midway, 0.5f);
    // The first enemy is down to 0 and this one to 5, so the new goal is 5 / 20 = 0.25.
    E(b).ApplyDamage(5);
    wave->CheckEnemiesHealth();
    Frame();
    // A tween restarted from 0.75 would stand above the midway fill after a single frame.
    EXPECT_LT(WaveBar(), midway) << "the new tween starts at the bar's current fill";
    Frames(60);
    EXPECT_NEAR(WaveBar(), 0.25f, 1e-5f);
}

TEST_F(Enemies, ADeathRemovesTheDeadEnemysEntrySoTheBarSumsTheLiving) {
    wave->CalculateEnemyHealth(20);
    Enemy& second = E(b);
    second.CheckWillDie(10);
    second.ApplyDamage(10);
    second.TakeDamage();
    // The wave is told of a death without being told whose, so it has to find the dead entry
    // itself.
    wave->EnemyDied();
    ASSERT_EQ(wave->Enemies().size(), 1u);
    EXPECT_EQ(wave->Enemies().front().Get(), &E(a)) << "the front entry was alive and stays";
    EXPECT_EQ(wave->GetEnemy(), &E(a));
    E(a).ApplyDamage(4);
    wave->CheckEnemiesHealth();
    // The enemy left had 10 and lost 4.
    EXPECT_EQ(Field<float>(*wave, "currentHealth"), 6) << "the dead enemy's health is no longer summed";
    // Removal goes by which enemies are dead, not by the number of calls, so a repeated call must
    // leave the living one in the list.
    wave->EnemyDied();
    EXPECT_EQ(wave->Enemies().size(), 1u) << "a call without a new death removes nothing";
}

} // namespace
