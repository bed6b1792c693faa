// The boss fight as the game ships it, on the first level and the largest, at a phone's 540 x 960: the waiting
// wave stays out of the melting phase's view wherever the machine drives; when the fight starts every enemy stands
// on the screen, tall enough to aim at by eye, the boss towering over the rest, and the crosshair starts over the
// wave; no stick is drawn wherever the finger lands; enemies walk, fall when killed and cheer over a lost level
// (the fallen stay down); the aim hint shows until the first shot lands, and the first touch fires.
#include "ember/anim/Animator.h"
#include "ember/camera/Camera.h"
#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/math/Mathf.h"
#include "ember/math/Rect.h"
#include "ember/prefs/Prefs.h"
#include "ember/render/MeshRenderer.h"
#include "ember/ui/Joystick.h"
#include "ember/ui/RectTransform.h"
#include "game/bossfight/BulletData.h"
#include "game/bossfight/Enemy.h"
#include "game/flow/GameManager.h"
#include "game/stage/ProductManager.h"
#include "game/stage/StageManager.h"
#include "support/Fields.h"
#include "support/ObjectNamed.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Orvane::Core::GameState;

// SetUp gives the screen this size, and the edge checks below measure against the same two
// numbers.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The parameter is the saved level that the game scene starts on. Each test gets a fresh fixture,
// so its world, its finger and its scene start anew.
class BossFightView : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        // Level and screen size are set before the scene loads, so that whatever the scene builds
        // from them finds them in place.
        ember::Prefs::SetInt("Level", GetParam());
        ember::Screen::SetResolution(kWidth, kHeight);
        const auto root = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(root);
        ember::ContentLoader::RegisterScenes(root);
        ember::SceneManager::LoadScene("Game");
        Frame();
    }
    void Frame(int n = 1) {
        // Sixty steps make one second of game time, so Frame(180) lets three seconds pass.
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    static GameState State() { return Orvane::Core::GameManager::Instance()->GameState(); }
    ember::GameObject& Object(const std::string& name) { return testing_support::ShownObjectNamed(world, name); }
    bool Shown(const std::string& name) { return testing_support::Shown(world, name); }
    // The result is in screen pixels with y up, the same measure as OnScreen and the finger's
    // touches, so the three can be compared or passed on directly.
    ember::Vector2 Centre(const std::string& name) {
        return Object(name).GetComponent<ember::RectTransform>()->screenRect().center();
    }
    // Lists active enemies only. The pointers belong to the world, so a list kept over several
    // frames is good only while those objects live.
    std::vector<Enemy*> Wave() {
        std::vector<Enemy*> wave;
        world.ForEachObject([&](ember::GameObject& go) {
            if (Enemy* enemy = go.GetComponent<Enemy>(); enemy && go.activeInHierarchy()) wave.push_back(enemy);
        });
        return wave;
    }
    // Where the main camera draws every mesh of the enemy, as a screen rectangle (pixels, y up); empty when any of
    // it lies behind the camera.
    static std::optional<ember::Rect> OnScreen(const ember::GameObject& enemy) {
        const ember::Camera& camera = *ember::Camera::main();
        // The box starts inside out, so the first corner sets both ends whatever its coordinates
        // are.
        float lo[2] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
        float hi[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
        bool behind = false;
        // A std::function, because the lambda calls itself for the children. An inactive object
        // ends the visit there, and its whole subtree is left out.
        const std::function<void(const ember::Transform&)> visit = [&](const ember::Transform& at) {
            if (!at.gameObject().activeInHierarchy()) return;
            if (const auto* renderer = at.gameObject().GetComponent<ember::MeshRenderer>()) {
                const auto box = renderer->meshData().BoundsAt(0);
                // The three bits of the corner number pick the maximum or minimum of x, y and z:
                // corner 5, binary 101, is max x, min y, max z. All eight are needed, since after
                // turning and perspective any of them can be the outermost.
                for (int corner = 0; corner < 8; ++corner) {
                    const ember::Vector3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                               corner & 4 ? box.max.z : box.min.z};
                    const ember::Vector3 p = camera.WorldToScreenPoint(at.TransformPoint(local));
                    // A point at or behind the camera's plane has no usable screen position, so a
                    // single such corner voids the whole rectangle.
                    behind = behind || p.z <= 0;
                    lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
                    hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
                }
            }
            for (int i = 0; i < at.childCount(); ++i) visit(at.GetChild(i));
        };
        visit(enemy.transform());
        // The callers read an empty result differently: the waiting wave counts as unseen, while
        // an enemy in the fight fails its test.
        if (behind) return std::nullopt;
        return ember::Rect::MinMaxRect(lo[0], lo[1], hi[0], hi[1]);
    }
    // Touching an edge is not overlapping: a box from x 540 to 600 begins just past the last pixel
    // column and counts as outside.
    static bool Overlaps(const ember::Rect& r) {
        return r.xMax() > 0 && r.xMin() < kWidth && r.yMax() > 0 && r.yMin() < kHeight;
    }
    // From the start button to the first frame of the fight, the stick left alone but the machine's store given a
    // load worth the whole wave, so that the fight is not over for want of bullets.
    void ToTheFight() {
        // Press and release each get a frame of their own, so that the button sees the finger go
        // down and then come up.
        finger.Press(1, Centre("Start Button"));
        Frame();
        finger.Release(1);
        Frame();
        ASSERT_EQ(State(), GameState::Playing);
        auto load = std::make_shared<BulletData>();
        // The fields are set by their recorded names, and SetBulletData is called once count and
        // colour are in place.
        testing_support::RecordField<int>(*load, "bulletCount") = 40;
        testing_support::RecordField<ember::Color>(*load, "color") = ember::Color{1, 0.7f, 0, 1};
        load->SetBulletData();
        load->SetDamage(4000);
        Object("Machine").GetComponent<ProductManager>()->AddBulletData(load);
        // Waits for the crosshair as well as the state, because the tests look for it right away.
        // The limit is 7200 frames, or 120 seconds of game time, so a fight that does not come
        // fails the assertion below instead of hanging the test.
        for (int frame = 0; frame < 60 * 120 && !(State() == GameState::End && Shown("Crosshair")); ++frame) Frame();
        ASSERT_EQ(State(), GameState::End) << "the boss fight started";
    }

    testing_support::TestWorld world{7};
    // Touches given to this source are the game's only input here. It is set up after the world,
    // since members are built in the order they are declared.
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_P(BossFightView, TheWaitingWaveIsOutOfTheMeltingViewWhereverTheMachineGoes) {
    ember::Transform& machine = Object("Machine").transform();
    // Taken once, so every spot is an offset from the same place and not from the spot before it.
    const ember::Vector3 start = machine.position();
    // The arena's corners and middle, each held long enough for the camera to catch up.
    for (const ember::Vector3 spot :
         {ember::Vector3{0, 0, 0}, ember::Vector3{-12, 0, -3}, ember::Vector3{12, 0, -3}, ember::Vector3{-12, 0, 38},
          ember::Vector3{12, 0, 38}, ember::Vector3{0, 0, 20}}) {
        machine.SetPosition(start + spot);
        Frame(180);
        for (Enemy* enemy : Wave()) {
            const auto box = OnScreen(enemy->gameObject());
            EXPECT_TRUE(!box || !Overlaps(*box))
                << enemy->gameObject().name() << " seen with the machine at " << spot.x << ", " << spot.z;
        }
    }
}

TEST_P(BossFightView, EveryEnemyStandsOnTheScreenTallEnoughAndTheCrosshairStartsOverTheWave) {
    ToTheFight();
    // The boss has its own maximum, so that its height does not count among the rest.
    float tallest = 0, boss = 0;
    // Starts inside out, its minimum at the far corner and its maximum at 0, so the first enemy's
    // box replaces it: x from 200 to 260 gives min(540, 200) and max(0, 260). Each further box
    // widens it.
    ember::Rect wave = ember::Rect::MinMaxRect(kWidth, kHeight, 0, 0);
    for (Enemy* enemy : Wave()) {
        const auto box = OnScreen(enemy->gameObject());
        ASSERT_TRUE(box) << enemy->gameObject().name();
        EXPECT_GE(box->xMin(), 0) << enemy->gameObject().name();
        EXPECT_LE(box->xMax(), kWidth) << enemy->gameObject().name();
        EXPECT_GE(box->yMin(), 0) << enemy->gameObject().name();
        EXPECT_LE(box->yMax(), kHeight) << enemy->gameObject().name();
        // 48 pixels are a twentieth of the screen's height.
        EXPECT_GE(box->height, 48) << enemy->gameObject().name();
        (enemy->Boss() ? boss : tallest) = std::max(enemy->Boss() ? boss : tallest, box->height);
        wave = ember::Rect::MinMaxRect(std::min(wave.xMin(), box->xMin()), std::min(wave.yMin(), box->yMin()),
                                       std::max(wave.xMax(), box->xMax()), std::max(wave.yMax(), box->yMax()));
    }
    // The height stays 0 in a wave without a boss, and then there is nothing to compare. With a
    // boss, a tallest other enemy of 60 pixels asks for at least 90.
    if (boss > 0) {
        EXPECT_GE(boss, 1.5f * tallest) << "the boss towers over the rest";
    }
    EXPECT_GT(wave.center().y, kHeight / 2.0f) << "the wave stands in the upper half";
    const ember::Vector2 cross = Centre("Crosshair");
    EXPECT_TRUE(wave.Contains(cross)) << "crosshair at " << cross.x << ", " << cross.y << "; wave from " << wave.xMin()
                                      << ", " << wave.yMin() << " to " << wave.xMax() << ", " << wave.yMax();
}

TEST_P(BossFightView, NoStickIsDrawnWhereverTheFingerLandsInTheFight) {
    ToTheFight();
    for (const ember::Vector2 at :
         {ember::Vector2{270, 150}, ember::Vector2{100, 300}, ember::Vector2{440, 200}, ember::Vector2{270, 480}}) {
        finger.Press(1, at);
        Frame(2);
        // Pressing the same finger again while it is down moves it: 40 across and 30 up make a
        // drag of 50 pixels, enough to show a stick that follows the finger.
        finger.Press(1, at + ember::Vector2{40, 30});
        Frame(2);
        // No joystick at all, an inactive one, or one whose background is hidden are all fine;
        // only a drawn stick fails.
        const ember::Joystick* stick = ember::Joystick::Instance();
        EXPECT_TRUE(!stick || !stick->gameObject().activeInHierarchy() || !stick->backgroundVisible())
            << at.x << ", " << at.y;
        // The finger is lifted so that the next spot begins a new touch and does not go on with
        // this drag.
        finger.Release(1);
        Frame(2);
    }
}

TEST_P(BossFightView, EnemiesWalkFallWhenKilledAndCheerOverALostLevelWhileTheFallenStayDown) {
    ToTheFight();
    // Taken before the kill, so the fallen enemy is still among those checked at the end.
    const std::vector<Enemy*> wave = Wave();
    Enemy& first = *wave.front();
    const ember::Transform& leg = *first.transform().Find("Figure")->Find("Leg L");
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        // Euler angles can read 350 for a leg swung back by 10 degrees. DeltaAngle turns that into
        // -10, so a swing from -10 to 10 measures 20 and not 340.
        lowest = std::min(lowest, ember::Mathf::DeltaAngle(0, leg.localEulerAngles().x));
        highest = std::max(highest, ember::Mathf::DeltaAngle(0, leg.localEulerAngles().x));
    }
    EXPECT_GT(highest - lowest, 20) << "the legs swing as it walks";

    // The kill is made by hand with damage equal to the enemy's whole health, so the test depends
    // neither on aim nor on bullets.
    first.CheckWillDie(first.Health());
    first.ApplyDamage(first.Health());
    first.TakeDamage();
    // One and a half seconds for the fall to play out.
    Frame(90);
    const ember::Transform& figure = *first.transform().Find("Figure");
    // The dot product of two unit vectors is the cosine of the tilt: 1 when upright, 0 when lying
    // flat. Below 0.3 the figure leans over by more than about 72 degrees.
    EXPECT_LT(ember::Vector3::Dot(figure.up(), ember::Vector3::up()), 0.3f) << "down on the ground";

    StageManager::Instance()->LoseLevelEnemy();
    Frame(30);
    for (Enemy* enemy : wave) {
        const std::string_view state = enemy->GetComponent<ember::Animator>()->currentStateName();
        if (enemy == &first) {
            EXPECT_NE(state, "Cheer") << "the fallen stay down";
        } else {
            EXPECT_EQ(state, "Cheer") << enemy->gameObject().name();
        }
    }
    // Checked a second time, because the cheer of the others must not have lifted the fallen one.
    EXPECT_LT(ember::Vector3::Dot(figure.up(), ember::Vector3::up()), 0.3f);
}

TEST_P(BossFightView, TheAimHintShowsUntilTheFirstShotLands) {
    ToTheFight();
    EXPECT_TRUE(Shown("Aim Hint"));
    Frame(60);
    EXPECT_TRUE(Shown("Aim Hint")) << "a second without a shot";
    // The crosshair starts on the wave, so the first touch fires.
    finger.Press(1, {270, 300});
    // Counts the frames from the touch until the hint goes. A hint hidden by the touch itself
    // would leave the count near 1, well short of the 10 asked for below.
    int frames = 0;
    for (; frames < 60 && Shown("Aim Hint"); ++frames) Frame();
    EXPECT_FALSE(Shown("Aim Hint"));
    EXPECT_GE(frames, 10) << "it waits for the bullet to land, not for the touch";
}

INSTANTIATE_TEST_SUITE_P(FirstAndLargestLevel, BossFightView, ::testing::Values(1, 12),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

} // namespace
