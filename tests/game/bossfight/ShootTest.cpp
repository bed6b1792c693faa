// The minigun: fires at most fireRateInput shots a second at the enemy under the crosshair, the gate restarting
// whether or not a bullet follows; commits each shot's damage at once and stops firing at an enemy whose
// committed health ran out; turns to the aim point; keeps the aim inside the crosshair's frame. Set to, the
// crosshair follows the finger across the screen at a ratio whatever the frame rate, a miss is pulled to an enemy
// near the crosshair, and the crosshair shows in colour and size whether an enemy is under it.
#include "BossFightScene.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/physics/Physics.h"
#include "ember/services/Haptics.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using testing_support::Field;
using testing_support::SetField;

constexpr ember::Vector2 kCentre{540, 960}; // where the aim target starts on the screen

class Shoot : public BossFightScene {
protected:
    // Holds a still finger for `seconds`, noting the game clock of every shot.
    std::vector<float> Hold(float seconds) {
        // The loop runs on the game clock, not on a number of frames, and the finger is pressed
        // again at the same point each frame, so the aim gets no drag from it.
        std::vector<float> shots;
        const float end = ember::Time::time() + seconds;
        while (ember::Time::time() < end) {
            finger.Press(0, kCentre);
            // A shot is recognised by the rise of the light haptic count across the frame, so no
            // access to the gun's state is needed. Two shots inside one frame would be noted once.
            const int before = ember::Haptics::lightCount();
            Frame();
            if (ember::Haptics::lightCount() > before) shots.push_back(ember::Time::time());
        }
        return shots;
    }
    void Arm(float quota, std::shared_ptr<BulletData> load) {
        // The quota is split between the two enemies: 2000 gives each 1000 health and 20 gives
        // each 10. The load's damage is split over its bullets in the same way, so Load(40, 20) is
        // 20 bullets of 2 damage.
        wave->CalculateEnemyHealth(quota);
        belt->FillBullets(std::vector{load});
        belt->ProduceFirstBullets();
        // Shooting is enabled last, when health is dealt out and the first bullets are on the
        // belt, so the first frame of a Hold already finds a complete fight.
        gun->EnableShooting();
    }
    void MoveEnemy(ember::GameObject* enemy, ember::Vector3 to) {
        enemy->transform().SetPosition(to);
        // The move is handed to physics at once, so that the next frame's search under the
        // crosshair meets the collider at its new place rather than the old one.
        ember::Physics::SyncTransforms();
    }
    ember::Transform& AimTarget() { return Object("AimTarget").transform(); }
    ember::Vector2 Cross() { return Object("CrossHair").GetComponent<ember::RectTransform>()->pivotScreenPosition(); }
};

TEST_F(Shoot, AtFivePerSecondShotsAreAWholeNumberOfFramesAndAtLeastAFifthOfASecondApart) {
    Arm(2000, Load(40, 20));
    const auto shots = Hold(2);
    // At 60 frames a second 0.2 seconds is 12 frames, and 13 if rounding costs one more. Two
    // seconds are 120 frames, which hold nine gaps of 13, so eight shots leave room for the wait
    // before the first.
    ASSERT_GE(shots.size(), 8u);
    for (size_t i = 1; i < shots.size(); ++i) {
        const float gap = shots[i] - shots[i - 1];
        // The tolerance covers the rounding of two float clock readings; the upper bound below
        // allows one frame beyond the interval, since a shot can fall only on a frame.
        EXPECT_GE(gap, 0.2f - 1e-5f) << "shot " << i;
        EXPECT_LE(gap, 0.2f + 1.0f / 60 + 1e-5f) << "shot " << i;
    }
    // Each bullet takes 2, so ten shots would leave 980. The count includes bullets that are still
    // flying, which is why nothing has to land before the check.
    EXPECT_EQ(E(a).Health(), 1000 - 2.0f * static_cast<float>(shots.size())) << "damage committed at the shot";
}

TEST_F(Shoot, TheGateRestartsInAFrameWithoutATarget) {
    Arm(2000, Load(40, 20));
    // At x = 50 the enemy is far from the crosshair, so the gate can open without a bullet
    // following it. The loop below runs until shootTime leaves zero, and no shot may happen
    // meanwhile.
    MoveEnemy(a, {50, 1, 10});
    while (Field<float>(*gun, "shootTime") == 0) EXPECT_TRUE(Hold(1.0f / 60).empty());
    // shootTime holds the game clock of the gate's restart, which makes it comparable with the
    // times Hold returns.
    const float opened = Field<float>(*gun, "shootTime");
    // The target comes back right after the restart. A gate that stayed open until it had
    // something to fire at would shoot in the very next frame and fail the check below.
    MoveEnemy(a, {0, 1, 10});
    const auto shots = Hold(0.5f);
    ASSERT_FALSE(shots.empty());
    EXPECT_GE(shots.front() - opened, 0.2f - 1e-5f) << "the target acquired next waits a full interval";
}

TEST_F(Shoot, TheShotThatUsesUpTheCommittedHealthMarksTheEnemyAndNoMoreAreFiredAtIt) {
    Arm(20, Load(20, 4)); // 10 health each, 5 damage a bullet
    EXPECT_EQ(Hold(0.45f).size(), 2u);
    // Reaching exactly zero is enough for the mark; the committed health need not go negative.
    EXPECT_TRUE(E(a).WillDie()) << "10 - 5 - 5 is zero: marked";
    EXPECT_EQ(a->layer(), 0) << "off the enemy layer";
    EXPECT_EQ(gun->CurrentTargetedEnemy(), nullptr);
    EXPECT_TRUE(Hold(1).empty());
    // Four bullets were loaded and two fired. The further second with the finger down took none
    // from the belt.
    EXPECT_EQ(belt->ActiveBullets().size(), 2u);
}

TEST_F(Shoot, ThreeShotsOfFourOnTenKillAtTheFirstLandingAndTheLateOnesStillPay) {
    Arm(20, Load(16, 4)); // 4 damage a bullet; a flight takes longer than two intervals
    // The committed health runs 10, 6, 2, -2. The third shot is still allowed because 2 is left
    // before it, and the result is not clamped at zero.
    const auto shots = Hold(0.65f);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(E(a).Health(), -2);
    EXPECT_EQ(Raised("DieCount"), 0) << "all three still in flight";
    // This is long enough for the first bullet to land. No fourth shot joins in, because the enemy
    // was marked by the third.
    Hold(0.2f);
    EXPECT_EQ(Raised("DieCount"), 1) << "the first landing found the committed health used up";
    EXPECT_EQ(Raised("ShotCount"), 1);
    // A further second lets the two remaining bullets land on the enemy that has already died.
    Frames(60);
    EXPECT_EQ(Raised("DieCount"), 1);
    EXPECT_EQ(Raised("ShotCount"), 1) << "landings on the dead change nothing on it";
    // Three landings at 4 each make 12, so the two that came after the death are paid like the
    // first.
    EXPECT_EQ(wallet->GetMoney(), 12) << "every landing pays";
}

TEST_F(Shoot, TheAimParametersFollowTheAngleToTheAimPoint) {
    struct Case {
        ember::Vector3 aim;
        float x, y;
    };
    // The expected values measure angles from (0, 1, -8). An aim at z = -3 is 5 ahead, so this
    // sideways distance, about 2.07, stands at 22.5 degrees, half of the 45 that map to 1.
    const float side = 5 * std::tan(22.5f * ember::Mathf::Deg2Rad);
    // Two up over five ahead is about 21.8 degrees, which divided by 45 gives roughly 0.48.
    const float up = std::atan2(2.f, 5.f) * ember::Mathf::Rad2Deg / 45;
    // The first two aims lie 90 degrees to the side, twice the full range, and must still give 1
    // and -1 rather than 2 and -2.
    for (const Case c : {Case{{5, 1, -8}, 1, 0}, Case{{-5, 1, -8}, -1, 0}, Case{{side, 1, -3}, 0.5f, 0},
                         Case{{-side, 1, -3}, -0.5f, 0}, Case{{0, 3, -3}, 0, up}}) {
        AimTarget().SetPosition(c.aim);
        // Reading after two seconds checks where the parameters end, not how fast they get there.
        // The still finger leaves the aim where the case put it.
        Hold(2);
        const auto* animator = Object("Minigun").GetComponent<ember::Animator>();
        EXPECT_NEAR(animator->GetFloat("X"), c.x, 1e-3f) << c.aim.x << " " << c.aim.y << " " << c.aim.z;
        EXPECT_NEAR(animator->GetFloat("Y"), c.y, 1e-3f) << c.aim.x << " " << c.aim.y << " " << c.aim.z;
    }
}

TEST_F(Shoot, AStepOutOfTheCrosshairsFrameIsRefusedWhole) {
    // The first press gives the drag its reference point; movement is measured from there on.
    finger.Press(0, kCentre);
    Frame();
    // Only the horizontal part leaves the frame. The 30 pixels upward would be allowed alone, so
    // an aim checked axis by axis would move in y here.
    finger.Press(0, kCentre + ember::Vector2{3000, 30});
    Frame();
    EXPECT_EQ(AimTarget().position(), (ember::Vector3{0, 1, 0})) << "neither axis moved";
    // The finger moves on by (60, 30) from the refused position. The refused step must still
    // update the finger's last position, or this frame would count 3060 pixels and be refused as
    // well.
    finger.Press(0, kCentre + ember::Vector2{3060, 60});
    Frame();
    // Without a drag ratio a pixel moves the aim by 0.5 times the frame time in world units, so 60
    // pixels give 0.5 to the right and 30 give 0.25 up, ending at (0.5, 1.25).
    const float step = 0.5f / 60;
    EXPECT_NEAR(AimTarget().position().x, 60 * step, 1e-4f);
    EXPECT_NEAR(AimTarget().position().y, 1 + 30 * step, 1e-4f);
    const auto screen = ember::Camera::main()->WorldToScreenPoint(gun->AimPosition());
    const auto cross = Object("CrossHair").GetComponent<ember::RectTransform>()->pivotScreenPosition();
    EXPECT_NEAR(cross.x, screen.x, 1e-2f);
    EXPECT_NEAR(cross.y, screen.y, 1e-2f);
}

TEST_F(Shoot, WithADragRatioTheCrosshairFollowsTheFingerAtThatRatioWhateverTheFrameRate) {
    struct Case {
        float ratio;
        double fps;
    };
    // A ratio of 1 is tried at 60 and at 24 frames a second and must cover the same pixels in
    // both. A step scaled by frame time would come out 2.5 times longer at 24.
    for (const Case c : {Case{1, 60}, Case{1, 24}, Case{0.5f, 120}}) {
        SetField(*gun, "dragRatio", c.ratio);
        AimTarget().SetPosition({0, 1, 0});
        finger.Press(0, kCentre);
        Frame(1 / c.fps);
        // The start is read after a frame has been played, so the crosshair has already followed
        // the aim set back above.
        const ember::Vector2 from = Cross();
        // Four equal steps add up to (120, -80) pixels. At a ratio of 0.5 the crosshair has to
        // cover (60, -40).
        for (int i = 1; i <= 4; ++i) {
            finger.Press(0, kCentre + ember::Vector2{30.0f * i, -20.0f * i});
            Frame(1 / c.fps);
        }
        const ember::Vector2 moved = Cross() - from;
        EXPECT_NEAR(moved.x, 120 * c.ratio, 0.5f) << c.ratio << " at " << c.fps << " fps";
        EXPECT_NEAR(moved.y, -80 * c.ratio, 0.5f) << c.ratio << " at " << c.fps << " fps";
        EXPECT_NEAR(AimTarget().position().z, 0, 1e-4f) << "the aim stays in its plane";
        // Lifting the finger ends the drag. Without it the next case's press at the centre would
        // count as a drag back from the last position.
        finger.Release(0);
        Frame();
    }
}

TEST_F(Shoot, AMissIsPulledToAnEnemyWithinTheAssistRadiusButNeverToAMarkedOne) {
    // The other enemy is taken out of reach, so a pull can only come from the one placed below.
    MoveEnemy(b, {50, 1, 10});
    // Its near side 1.5 units right of the aim line, 20 ahead of the camera: some 125 pixels off the crosshair.
    MoveEnemy(a, {2, 1, 10});
    struct Case {
        float radius;
        bool marked;
        bool pulled;
    };
    // The unassisted distance of some 125 pixels lies between the radii 100 and 160. The marked
    // case comes last because PreDie is not undone between cases.
    for (const Case c :
         {Case{0, false, false}, Case{100, false, false}, Case{160, false, true}, Case{160, true, false}}) {
        SetField(*gun, "aimAssistRadius", c.radius);
        if (c.marked) E(a).PreDie();
        // One short hold is enough to choose a target. The gun is not armed here, so choosing one
        // does not depend on shooting being enabled.
        Hold(1.0f / 60);
        EXPECT_EQ(gun->CurrentTargetedEnemy(), c.pulled ? &E(a) : nullptr) << c.radius << (c.marked ? " marked" : "");
        if (c.pulled) {
            // The enemy's near side is at x = 1.5, so a pulled aim must lie at least that far
            // right, while the aim target itself stays on the centre line.
            EXPECT_GE(gun->AimPosition().x, 1.5f - 1e-3f) << "the shot goes to the enemy, not to the crosshair";
        } else {
            EXPECT_EQ(gun->AimPosition(), AimTarget().position());
        }
    }
}

TEST_F(Shoot, ResettingTheAimBringsItBackToWhereItStoodBeforeTheFirstFrame) {
    finger.Press(0, kCentre);
    Frame();
    finger.Press(0, kCentre + ember::Vector2{200, 100});
    Frame();
    finger.Release(0);
    Frame();
    // This makes sure the drag really moved the aim; otherwise the reset could pass by doing
    // nothing.
    ASSERT_NE(AimTarget().position(), (ember::Vector3{0, 1, 0}));
    // No frame is played after the call, so ResetAim itself has to move both the aim target and
    // the crosshair.
    gun->ResetAim();
    EXPECT_EQ(AimTarget().position(), (ember::Vector3{0, 1, 0}));
    EXPECT_NEAR(Cross().x, kCentre.x, 1e-2f);
    EXPECT_NEAR(Cross().y, kCentre.y, 1e-2f);
}

TEST_F(Shoot, TheCrosshairTakesItsLockedColourAndGrowsWhileAnEnemyIsUnderIt) {
    // No belt is filled, so the crosshair has to show its lock without a bullet to fire.
    gun->EnableShooting();
    const ember::GameObject& cross = Object("CrossHair");
    const auto ink = [&] { return cross.GetComponent<ember::Image>()->color(); };
    const auto scale = [&] { return cross.transform().localScale().x; };
    Hold(1.0f / 60);
    EXPECT_EQ(ink(), ember::Color::red()) << "at once";
    EXPECT_GT(scale(), 1);
    EXPECT_LT(scale(), 1.5f) << "growing over a tenth of a second";
    // Twice the growing time has passed, so the scale must have stopped exactly at its end value
    // and not overshot it.
    Hold(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
    MoveEnemy(a, {50, 1, 10});
    Hold(1.0f / 60);
    EXPECT_EQ(ink(), ember::Color::white());
    Hold(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(Shoot, TheMuzzleFlashPlaysOnlyWhileAFingerIsDownOnATarget) {
    auto* flash = Object("Muzzle").GetComponent<ember::ParticleSystem>();
    // Arm is not called in this test: the flash follows the finger and the target, not the shots.
    Hold(0.1f);
    EXPECT_TRUE(flash->isPlaying()) << "it plays on a target even before shooting is allowed";
    finger.Release(0);
    Frame();
    EXPECT_FALSE(flash->isPlaying()) << "stopped in the frame the finger lifts";
    MoveEnemy(a, {50, 1, 10});
    Hold(0.1f);
    EXPECT_FALSE(flash->isPlaying()) << "a finger without a target";
}

TEST_F(Shoot, TheBarrelsSpinUpWhileFiringAndRunDownAfter) {
    Arm(2000, Load(40, 20));
    // The net gain of 30 a second needs about two thirds of a second to reach 20, so one second is
    // enough even after the wait for a first shot.
    Hold(1);
    EXPECT_EQ(Field<float>(*gun, "gunTipRotateSpeed"), 20) << "(40 - 10) a second, capped at 20";
    finger.Release(0);
    Frames(60);
    // The loss is 10 a second, so one second brings 20 down to 10. One frame changes the speed by
    // about 0.17, which the tolerance covers.
    EXPECT_NEAR(Field<float>(*gun, "gunTipRotateSpeed"), 10, 0.2f);
    // Two more seconds would take off 20 while 10 is left, so the speed has to stop at zero
    // instead of turning negative.
    Frames(120);
    EXPECT_EQ(Field<float>(*gun, "gunTipRotateSpeed"), 0);
}

TEST_F(Shoot, DisabledShootingFiresNothingAndHidesTheCrosshair) {
    Arm(2000, Load(40, 20));
    EXPECT_TRUE(Object("CrossHair").activeSelf());
    // Arm has just enabled shooting, so this tests the switch back on a gun that is loaded and has
    // an enemy in front of it.
    gun->DisableShooting();
    EXPECT_FALSE(Object("CrossHair").activeSelf());
    EXPECT_TRUE(Hold(1).empty());
    EXPECT_EQ(Field<float>(*gun, "gunTipRotateSpeed"), 0);
    EXPECT_EQ(belt->ActiveBullets().size(), 20u);
}

} // namespace

namespace {

// A gun whose last bullet is still flying when the empty belt's second is up loses a fight its bullets would win,
// and one whose aim does not follow the finger never finds an enemy to fire at.
TEST(BossFightContent, RefusesABeltWithoutStepsAndAGunThatCannotFire) {
    struct Case {
        const char* component;
        const char* field; // null: clean
    };
    // The accepted values sit at or near the limits: one belt bullet passes and half of one does
    // not, a small positive rate passes and zero does not, and a flight of exactly one second
    // still passes.
    for (const Case c :
         {Case{R"({"type": "MiniGunBulletManager", "bulletCountOnConveyor": 1})", nullptr},
          Case{R"({"type": "MiniGunBulletManager", "bulletCountOnConveyor": 0.5})", "bulletCountOnConveyor"},
          Case{R"({"type": "ShootManager", "fireRateInput": 0.1, "aimSensitivity": 1})", nullptr},
          Case{R"({"type": "ShootManager", "fireRateInput": 0, "aimSensitivity": 1})", "fireRateInput"},
          Case{R"({"type": "ShootManager", "fireRateInput": -2, "aimSensitivity": 1})", "fireRateInput"},
          Case{R"({"type": "ShootManager", "fireRateInput": 8, "aimSensitivity": 1, "bulletMoveTime": 1})", nullptr},
          Case{R"({"type": "ShootManager", "fireRateInput": 8, "aimSensitivity": 1, "bulletMoveTime": 30})",
               "bulletMoveTime: must be 0 to 1 second"},
          Case{R"({"type": "ShootManager", "fireRateInput": 8, "aimSensitivity": 0})", "aimSensitivity"}}) {
        testing_support::TestWorld world;
        ember::ContentLoader loader(kBossFightFixtures);
        loader.LoadSceneText("scenes/Gun.json",
                             std::string(R"({"objects": [{"name": "Gun", "components": [{"type": "SplinePath"}, )") +
                                 c.component + "]}]}");
        if (!c.field) {
            EXPECT_EQ(loader.errors(), std::vector<std::string>{}) << c.component;
        } else {
            // One wrong field must give one error. The assertion also stops the test before
            // front() is called on an empty list.
            ASSERT_EQ(loader.errors().size(), 1u) << c.component;
            EXPECT_NE(loader.errors().front().find(c.field), std::string::npos) << loader.errors().front();
        }
    }
}

// A crosshair the gun could not place, or whose frame it could not test the aim against, is refused when it loads;
// played all the same, it fails as a null reference where the gun uses it, frame after frame, and the game goes on.
TEST(BossFightContent, ACrosshairWithoutItsRectanglesIsRefusedAndPlaysAsANullReference) {
    using Json = nlohmann::json;
    // remove_if moves the kept components forward and erase cuts off the tail, so any
    // RectTransform goes while the others keep their order.
    auto withoutRect = [](Json& components) {
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [](const Json& c) { return c["type"] == "RectTransform"; }),
                         components.end());
    };
    // Each cut changes the crosshair's frame; the third takes the crosshair out to the scene's root.
    struct Case {
        // A cut edits the aim area in place. What it puts in roots is added to the scene's top
        // level afterwards.
        std::function<void(Json& frame, Json& roots)> cut;
        const char* error;
    };
    const Case cases[] = {
        {[&](Json& frame, Json&) { withoutRect(frame["children"][0]["components"]); },
         "Minigun:ShootManager: crossHair: \"CrossHair\" has no RectTransform"},
        {[&](Json& frame, Json&) { withoutRect(frame["components"]); },
         "Minigun:ShootManager: crossHair: the parent of \"CrossHair\" has no RectTransform"},
        {[](Json& frame, Json& roots) {
             // The crosshair is copied out before the children are emptied; in the other order
             // there would be nothing left to copy.
             roots.push_back(frame["children"][0]);
             frame["children"] = Json::array();
         },
         "Minigun:ShootManager: crossHair: \"CrossHair\" has no parent"},
    };
    for (const Case& c : cases) {
        // The scene is parsed anew for each case, because a cut changes it and must not carry over
        // into the next.
        Json scene = Json::parse(std::ifstream(kBossFightFixtures / "scenes/BossFight.json"));
        Json roots = Json::array();
        for (Json& object : scene["objects"])
            if (object.value("id", "") == "canvas")
                for (Json& child : object["children"])
                    if (child.value("id", "") == "aimArea") c.cut(child, roots);
        // The roots are added after the search has ended. Appending to the objects while looping
        // over them could move the array and leave the loop's references dangling.
        for (Json& root : roots) scene["objects"].push_back(root);
        testing_support::TestWorld world;
        ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
        ember::ContentLoader::LoadProjectSettings(kBossFightFixtures);
        ember::ContentLoader loader(kBossFightFixtures);
        loader.LoadSceneText("scenes/BossFight.json", scene.dump());
        ASSERT_EQ(loader.errors().size(), 1u) << c.error;
        EXPECT_NE(loader.errors().front().find(c.error), std::string::npos) << loader.errors().front();
        // The scene is played in spite of its load error. Each step must return normally, with the
        // exception in the log instead of thrown out of the loop.
        for (int i = 0; i < 3; ++i) {
            finger.Press(0, kCentre);
            world.Step(1.0 / 60);
        }
        const auto failures = world.log.OfType(ember::LogType::Exception);
        // Three frames need at least three entries. More are accepted, since one frame may fail in
        // more than one place.
        ASSERT_GE(failures.size(), 3u) << c.error;
        for (const auto& failure : failures)
            EXPECT_NE(failure.message.find("NullReferenceError"), std::string::npos) << failure.message;
    }
}

} // namespace
