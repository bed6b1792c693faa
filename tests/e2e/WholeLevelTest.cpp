// Whole levels of the game scene played only through touches: the start button, the stick held forward through
// the stage's metal, and in the boss fight a finger that drags the crosshair onto the nearest living enemy and
// holds it there. Won, the saved level moves on and the attempts clear; lost by not shooting or with nothing
// melted, the level stays and the attempts grow. What the audio output is asked to play follows the fight and the
// fire.
#include "ember/anim/Animator.h"
#include "ember/audio/AudioOutput.h"
#include "ember/audio/AudioSource.h"
#include "ember/camera/Camera.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/spline/SplineFollower.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/bossfight/Bullet.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/ShootManager.h"
#include "game/economy/PlayerEconomy.h"
#include "game/flow/GameManager.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"
#include "support/Fields.h"
#include "support/ObjectNamed.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Orvane::Core::GameState;

constexpr int kFinger = 1;

class WholeLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ember::Prefs::SetInt("Attempts", 2);
        const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(root);
        ember::ContentLoader::RegisterScenes(root);
        ember::SceneManager::LoadScene("Game");
        Frame();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(1.0 / 60);
            if (watch) watch();
        }
    }
    static GameState State() { return Orvane::Core::GameManager::Instance()->GameState(); }
    ember::GameObject& Object(const std::string& name) { return testing_support::ShownObjectNamed(world, name); }
    ember::Vector2 Centre(const std::string& name) {
        return Object(name).GetComponent<ember::RectTransform>()->screenRect().center();
    }
    void Tap(ember::Vector2 at) {
        finger.Press(kFinger, at);
        Frame();
        finger.Release(kFinger);
        Frame();
    }
    // Start, then the stick held forward (or left alone) until the phase ends; on to the boss fight.
    void Melt(bool drive) {
        Tap(Centre("Start Button"));
        ASSERT_EQ(State(), GameState::Playing);
        // The stick steers the machine at the nearest metal left standing and lets go with it in reach of the fire.
        const ember::Vector2 stick = Centre("Joystick");
        for (int frame = 0; frame < 60 * 60 && State() == GameState::Playing; ++frame) {
            const ember::Vector3 machine = Object("Machine").transform().position();
            ember::Vector3 nearest{};
            float best = std::numeric_limits<float>::infinity();
            world.ForEachObject([&](ember::GameObject& go) {
                if (!go.GetComponent<Meltable>() || !go.activeInHierarchy()) return;
                const ember::Vector3 d = go.transform().position() - machine;
                if (d.x * d.x + d.z * d.z < best) best = d.x * d.x + d.z * d.z, nearest = d;
            });
            const bool steer = drive && best < std::numeric_limits<float>::infinity() && best > 2.4f * 2.4f;
            if (steer && !finger.IsDown(kFinger)) {
                finger.Press(kFinger, stick);
            } else if (steer) {
                const ember::Vector2 way = ember::Vector2{nearest.x, nearest.z}.normalized();
                finger.Press(kFinger, stick + way * 150.0f);
            } else if (finger.IsDown(kFinger)) {
                finger.Release(kFinger);
            }
            Frame();
        }
        if (finger.IsDown(kFinger)) finger.Release(kFinger);
        for (int frame = 0; frame < 60 * 10 && State() != GameState::End; ++frame) Frame();
        ASSERT_EQ(State(), GameState::End) << "the boss fight started";
    }
    // The screen point of the nearest enemy that is neither dead nor marked, if any.
    bool NearestEnemy(ember::Vector2& at) {
        float nearest = std::numeric_limits<float>::infinity();
        world.ForEachObject([&](ember::GameObject& go) {
            const Enemy* enemy = go.GetComponent<Enemy>();
            if (!enemy || !go.activeInHierarchy() || enemy->WillDie() || enemy->Died()) return;
            const ember::Vector3 chest = go.transform().position() + ember::Vector3{0, 1, 0};
            if (chest.z >= nearest) return;
            nearest = chest.z;
            const ember::Vector3 p = ember::Camera::main()->WorldToScreenPoint(chest);
            at = {p.x, p.y};
        });
        return nearest < std::numeric_limits<float>::infinity();
    }
    // A finger held down, dragged each frame part of the way from the crosshair to the nearest enemy.
    void Fight(int frames) {
        ember::Vector2 at = Centre("Crosshair");
        finger.Press(kFinger, at);
        for (int frame = 0; frame < frames && !outcome(); ++frame) {
            ember::Vector2 target;
            if (NearestEnemy(target)) at = at + (target - Centre("Crosshair")) * 0.3f;
            finger.Press(kFinger, at);
            Frame();
        }
        finger.Release(kFinger);
        Frame();
    }
    bool Shown(const std::string& name) { return testing_support::Shown(world, name); }
    std::function<bool()> outcome = [this] { return Shown("Win UI") || Shown("Lose UI"); };
    int Attempts() { return ember::Prefs::GetInt("Attempts", 0); }
    int Level() { return ember::Prefs::GetInt("Level", 1); }

    // Looks at the world after every frame, while set.
    std::function<void()> watch;
    testing_support::TestWorld world{5};
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_F(WholeLevelTest, MeltedEnoughAndAimedWellTheWaveFallsAndTheLevelIsWon) {
    Melt(true);
    const float before = Orvane::Game::PlayerEconomy::Instance()->GetMoney();
    Fight(60 * 40);
    ASSERT_TRUE(Shown("Win UI"));
    EXPECT_FALSE(Shown("Lose UI"));
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Attempts(), 0);
    Frame(60);
    EXPECT_GT(Orvane::Game::PlayerEconomy::Instance()->GetMoney(), before) << "every landing paid";
    Tap(Centre("Next Button"));
    Frame(2);
    EXPECT_EQ(State(), GameState::Idle);
    EXPECT_EQ(Object("LevelText").GetComponent<ember::Text>()->text(), "Level 2");
}

TEST_F(WholeLevelTest, TheGunTurnsTowardsTheCrosshair) {
    Melt(true);
    ember::GameObject& gun = Object("Gun");
    const ember::Transform& turret = Object("Turret").transform();
    ShootManager& shooter = *gun.GetComponent<ShootManager>();
    // Across to the right and a little up, then held still while the gun catches up.
    ember::Vector2 at = Centre("Crosshair");
    finger.Press(kFinger, at);
    for (int frame = 0; frame < 90; ++frame) {
        if (frame < 30) at = at + ember::Vector2{8.0f, 2.0f};
        finger.Press(kFinger, at);
        Frame();
    }
    const ember::Vector3 aim = testing_support::Field<ember::Vector3>(shooter, "aimPosition");
    const ember::Vector3 toAim = aim - turret.position();
    const ember::Vector3 facing = turret.forward();
    ASSERT_GT(gun.GetComponent<ember::Animator>()->GetFloat("X"), 0.1f) << "the aim lies to the right";
    // A blend of a few poses, so near the aim rather than on it.
    EXPECT_LT(ember::Vector3::Angle(ember::Vector3{facing.x, 0, facing.z}, ember::Vector3{toAim.x, 0, toAim.z}), 5.0f);
    EXPECT_LT(ember::Vector3::Angle(facing, toAim), 6.0f);
    finger.Release(kFinger);
}

TEST_F(WholeLevelTest, NeverShootingLetsTheEnemiesReachTheMachine) {
    Melt(true);
    for (int frame = 0; frame < 60 * 40 && !outcome(); ++frame) Frame();
    ASSERT_TRUE(Shown("Lose UI"));
    EXPECT_EQ(Object("Lose Text").GetComponent<ember::Text>()->text(), "Enemies Reached You");
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Attempts(), 3);
}

TEST_F(WholeLevelTest, WithNothingMeltedTheFirstShotFindsTheBeltEmpty) {
    Melt(false);
    Fight(60 * 10);
    ASSERT_TRUE(Shown("Lose UI"));
    EXPECT_EQ(Object("Lose Text").GetComponent<ember::Text>()->text(), "No Bullets Left");
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Attempts(), 3);
}

TEST_F(WholeLevelTest, WithNothingMeltedTheFightIsDecidedAtOnceWithoutATouch) {
    Melt(false);
    const float started = ember::Time::time();
    for (int frame = 0; frame < 60 * 5 && !outcome(); ++frame) Frame();
    ASSERT_TRUE(Shown("Lose UI"));
    EXPECT_EQ(Object("Lose Text").GetComponent<ember::Text>()->text(), "No Bullets Left");
    EXPECT_LE(ember::Time::time() - started, 1.1f) << "the empty belt's second, not the wave's walk";
    EXPECT_EQ(Attempts(), 3);
}

TEST_F(WholeLevelTest, TheFireLoopSwellsWhileTheFireMeltsAndIsSilentOutsideTheMeltingPhase) {
    const ember::AudioSource& fire = *Object("Fire Sound").GetComponent<ember::AudioSource>();
    const Player& machine = *Object("Machine").GetComponent<Player>();
    Frame(30);
    EXPECT_TRUE(fire.isPlaying());
    EXPECT_EQ(fire.volume(), 0.0f) << "silent before the start";

    // A frame acts on the contacts the frame before it ended with, in the state it is in by then.
    float last = fire.volume(), loudest = 0;
    bool touching = false;
    int rising = 0, falling = 0, wrongWay = 0;
    watch = [&] {
        const float now = fire.volume();
        const bool melting = State() == GameState::Playing && touching;
        if (now > last) ++(melting ? rising : wrongWay);
        if (now < last && State() == GameState::Playing) ++(melting ? wrongWay : falling);
        loudest = std::max(loudest, now);
        last = now;
        touching = machine.Melting();
    };
    Melt(true);
    watch = nullptr;
    EXPECT_EQ(wrongWay, 0);
    EXPECT_GT(rising, 0);
    EXPECT_GT(falling, 0) << "it fades between objects";
    EXPECT_FLOAT_EQ(loudest, 0.4f);
    EXPECT_EQ(fire.volume(), 0.0f) << "silent in the boss fight";
}

TEST_F(WholeLevelTest, EveryBurstShotAndHitIsHeardAndTheShotsKeepTheirGap) {
    Melt(true);
    const std::vector<ember::AudioPlay>& plays = ember::AudioOutput::Current().plays();
    size_t heard = plays.size();
    std::map<std::string, int> count;
    std::vector<int> shotFrames, spinFrames;
    std::set<const Bullet*> flying;
    int frame = 0, fired = 0;
    watch = [&] {
        ++frame;
        for (; heard < plays.size(); ++heard) {
            ++count[plays[heard].clip];
            if (plays[heard].clip == "shot") shotFrames.push_back(frame);
            if (plays[heard].clip == "spin_up") spinFrames.push_back(frame);
        }
        // A bullet off the belt and still out is in flight; each one newly seen there was fired.
        std::set<const Bullet*> now;
        world.ForEachObject([&](ember::GameObject& go) {
            const Bullet* bullet = go.GetComponent<Bullet>();
            if (bullet && go.activeInHierarchy() && !go.GetComponent<ember::SplineFollower>()->enabled())
                now.insert(bullet);
        });
        for (const Bullet* bullet : now) fired += !flying.contains(bullet);
        flying = std::move(now);
    };
    Fight(60 * 40);
    ASSERT_TRUE(Shown("Win UI"));
    Frame(60);
    watch = nullptr;
    ASSERT_LT(plays.size(), ember::AudioOutput::kKeptPlays) << "the record kept every play of the fight";

    EXPECT_GT(fired, 5);
    EXPECT_EQ(count["shot"], fired);
    // Each landing on the living wave sounds; the kill is one of them.
    EXPECT_GE(count["hit"], 1);
    EXPECT_LE(count["hit"], fired);
    for (size_t i = 1; i < shotFrames.size(); ++i)
        EXPECT_GE(shotFrames[i] - shotFrames[i - 1], 7) << "no closer than the gun's rate of 8 a second";
    // The barrels spin up as each burst begins, as the gun takes aim just before its first shot, not at every shot.
    ASSERT_FALSE(spinFrames.empty());
    EXPECT_GE(shotFrames.front(), spinFrames.front());
    EXPECT_LE(shotFrames.front() - spinFrames.front(), 10);
    EXPECT_LT(spinFrames.size(), shotFrames.size());
}

} // namespace
