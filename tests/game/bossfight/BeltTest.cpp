// The belt and its bullets: loads become bullets in their colour with an equal share of the damage, spread one
// per step of the path; every shot takes the front bullet, adds a replacement at the path's start and moves
// the belt one step on; an empty belt raises its out-of-bullets event on every request, and says once that it holds
// nothing more to fire as soon as it does.
#include "BossFightScene.h"

#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "game/economy/MoneyText.h"
#include "game/framework/events/EventManager.h"

#include <string>
#include <vector>

namespace {

// Drives the belt by hand, without the gun, and reads the outcome from bullet positions, event
// counters, the wallet and the money labels on screen. A test fills the belt from loads, takes
// bullets off with NextBullet and, where a hit matters, sends one at an enemy through Fire. Moves
// and flights take world time, so frames have to run before a position or a payment is checked.
// The scene's path has four steps, which is why full belts read 1, 0.75, 0.5 and 0.25.
class Belt : public BossFightScene {
protected:
    // Front first, once every move has ended.
    std::vector<float> Positions() {
        // 40 frames are about 0.67 s, which gives the moves started by a fill or a shot time to
        // end before the fractions are read.
        Frames(40);
        std::vector<float> out;
        for (const auto& bullet : belt->ActiveBullets()) out.push_back(bullet->PositionOnPath());
        return out;
    }
    // The loads are handed over before the first bullets are asked for, since those are made from
    // them. An empty list is a valid fill as well.
    void Fill(std::vector<std::shared_ptr<BulletData>> loads) {
        belt->FillBullets(loads);
        belt->ProduceFirstBullets();
    }
    static void ExpectPositions(const std::vector<float>& got, const std::vector<float>& want) {
        // Stops the helper before it could index past the shorter list. A fatal failure here
        // leaves this helper, not the test that called it.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "bullet " << i;
    }
    // Takes the front bullet off the belt and sends it at the enemy, as the gun does.
    Bullet& Fire(Enemy& enemy) {
        // NextBullet returns null on an empty belt, so the caller must have filled it with at
        // least one bullet.
        Bullet& bullet = *belt->NextBullet();
        // Taken off the path before the flight starts, so that path and flight do not both set its
        // position.
        bullet.DisableSpline();
        bullet.ShotToEnemy(enemy, 0.25f, enemy.transform().position());
        return bullet;
    }
    bool MoneyShown(const std::string& label) const {
        bool shown = false;
        // Looks through the whole world and accepts a text only if its object is active, carries
        // MoneyText and reads exactly the label; a label on an inactive object does not count.
        world.ForEachObject([&](ember::GameObject& go) {
            if (auto* text = go.GetComponent<ember::Text>();
                text && go.activeInHierarchy() && go.GetComponent<MoneyText>())
                shown = shown || text->text() == label;
        });
        return shown;
    }
};

TEST_F(Belt, LoadsAreUsedWholeSoThreeAndFiveFillFourStepsWithEight) {
    // Three bullets would leave one of the four steps free, so the second load is taken too, with
    // all five of its bullets. Of the eight, five share the end at 1 and the last three trail
    // behind.
    Fill({Load(6, 3), Load(10, 5)});
    ExpectPositions(Positions(), {1, 1, 1, 1, 1, 0.75f, 0.5f, 0.25f});
}

TEST_F(Belt, ABulletCarriesItsLoadsColourAndAnEqualShareOfItsDamage) {
    const ember::Color green{0, 1, 0, 1};
    Fill({Load(12, 4, green)});
    for (const auto& bullet : belt->ActiveBullets()) {
        // A load of 12 in 4 bullets gives 3 each.
        EXPECT_EQ(bullet->Damage(), 3);
        const auto* look = bullet->gameObject().GetComponent<ember::MeshRenderer>();
        EXPECT_EQ(look->GetColor(ember::MeshRenderer::kBaseColor), green);
    }
}

TEST_F(Belt, EveryStepHoldsOneBulletAfterTheFillAndAfterEachShot) {
    Fill({Load(4, 4), Load(4, 4)});
    ExpectPositions(Positions(), {1, 0.75f, 0.5f, 0.25f});
    EXPECT_NEAR(belt->ActiveBullets().front()->transform().position().x, 4, 1e-4f) << "the front rides at the end";
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_NE(belt->NextBullet(), nullptr);
        // Reading the positions also runs frames, so each shot's step along the path has ended
        // before the next shot.
        ExpectPositions(Positions(), {1, 0.75f, 0.5f, 0.25f});
    }
}

TEST_F(Belt, TheNextLoadStartsOnlyWhenTheCurrentOneIsUsedUpAndThenTheBeltShrinks) {
    const ember::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    // The four red bullets fill the path by themselves, so blue and green wait. Three shots take
    // three reds and bring in blue, blue and green; the fourth takes the last red and finds no
    // load to replace it, leaving three bullets.
    Fill({Load(4, 4, red), Load(2, 2, blue), Load(1, 1, green)});
    auto colours = [&] {
        std::vector<ember::Color> out;
        for (const auto& bullet : belt->ActiveBullets())
            out.push_back(bullet->gameObject().GetComponent<ember::MeshRenderer>()->color());
        return out;
    };
    belt->NextBullet();
    belt->NextBullet();
    belt->NextBullet();
    EXPECT_EQ(colours(), (std::vector<ember::Color>{red, blue, blue, green}));
    belt->NextBullet();
    ExpectPositions(Positions(), {1, 0.75f, 0.5f});
    // The three that remain can still be fired without a request counting as out of bullets.
    for (int shot = 0; shot < 3; ++shot) EXPECT_NE(belt->NextBullet(), nullptr);
    EXPECT_EQ(Raised("OutOfBulletsCount"), 0);
    for (int ask = 1; ask <= 3; ++ask) {
        EXPECT_EQ(belt->NextBullet(), nullptr);
        EXPECT_EQ(Raised("OutOfBulletsCount"), ask) << "raised on every request on the empty belt";
    }
}

TEST_F(Belt, SaysOnceThatItHoldsNothingMoreToFireAsSoonAsItDoes) {
    Fill({Load(2, 2)});
    ASSERT_NE(belt->NextBullet(), nullptr);
    EXPECT_EQ(Raised("EmptiedCount"), 0) << "one bullet left";
    ASSERT_NE(belt->NextBullet(), nullptr);
    EXPECT_EQ(Raised("EmptiedCount"), 1) << "the shot that took the last bullet";
    EXPECT_EQ(Raised("OutOfBulletsCount"), 0) << "nobody asked the empty belt yet";
    EXPECT_EQ(belt->NextBullet(), nullptr);
    EXPECT_EQ(Raised("EmptiedCount"), 1) << "asking the empty belt is the other event's business";
    // With no loads the belt is empty from the start, and the fill itself raises the event.
    Fill({});
    EXPECT_EQ(Raised("EmptiedCount"), 2) << "a first fill without loads";
}

TEST_F(Belt, AMoveRisesLinearlyEachFrameAndEndsExactly) {
    Fill({Load(1, 1)});
    // Lets the fill's own move end, and leaves 0.1 s as the latest frame time, which the first
    // step of the next move is measured with.
    Frames(40, 0.1);
    Bullet& bullet = *belt->ActiveBullets().front();
    bullet.SetPositionOnPath(0.5f);
    // 0.25 over 0.5 s is 0.05 per frame of 0.1 s. The first step is taken inside the call, so 0.55
    // is read before another frame runs, and 0.75 is reached after four more.
    bullet.MoveBulletOnPath(0.25f, 0.5f);
    std::vector<float> seen{bullet.PositionOnPath()};
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.1);
        seen.push_back(bullet.PositionOnPath());
    }
    const float want[] = {0.55f, 0.6f, 0.65f, 0.7f, 0.75f, 0.75f};
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], want[i], 1e-5f) << "step " << i;
    // Compared exactly: the move must land on start plus distance, without rounding left over from
    // its steps.
    EXPECT_EQ(seen.back(), 0.5f + 0.25f);
    EXPECT_NEAR(bullet.transform().position().x, 3, 1e-4f);
}

TEST_F(Belt, ASecondMoveFirstFinishesTheFirst) {
    Fill({Load(1, 1)});
    Bullet& bullet = *belt->ActiveBullets().front();
    bullet.SetPositionOnPath(0);
    bullet.MoveBulletOnPath(0.5f, 1);
    Frames(3, 0.1);
    // The first move is still short of 0.5 here. Its end is applied at once, so the second starts
    // from 0.5 and the two distances add up to 0.75; the call's own step adds 0.25 * 0.1 = 0.025.
    bullet.MoveBulletOnPath(0.25f, 1);
    EXPECT_NEAR(bullet.PositionOnPath(), 0.5f + 0.025f, 1e-5f) << "jumped to 0.5, then its first step";
    Frames(12, 0.1);
    EXPECT_EQ(bullet.PositionOnPath(), 0.75f);
}

TEST_F(Belt, PlacingABulletOnThePathHidesItsTrailAndShowsIt) {
    Fill({Load(1, 1)});
    Bullet& bullet = *belt->ActiveBullets().front();
    auto* trail = bullet.gameObject().GetComponentInChildren<ember::ParticleSystem>();
    auto* look = bullet.gameObject().GetComponent<ember::MeshRenderer>();
    // Trail on and mesh off beforehand, so both checks see a change made by the placing.
    trail->Play();
    look->SetEnabled(false);
    bullet.SetPositionOnPath(0.3f);
    EXPECT_FALSE(trail->isPlaying());
    EXPECT_TRUE(look->enabled());
}

TEST_F(Belt, ALateBulletOnADeadEnemyStillPaysAndShowsItsMoney) {
    Fill({Load(10, 4)});
    Enemy& enemy = E(a);
    // Two ordinary enemies share 20, so 10 damage uses up this one's health. It is killed
    // directly, before the bullet leaves.
    wave->CalculateEnemyHealth(20);
    enemy.CheckWillDie(10);
    enemy.ApplyDamage(10);
    enemy.TakeDamage();
    ASSERT_EQ(Raised("DieCount"), 1);
    Bullet& bullet = Fire(enemy);
    EXPECT_TRUE(bullet.gameObject().GetComponentInChildren<ember::ParticleSystem>()->isPlaying()) << "trail in flight";
    // 20 frames are about 0.33 s, longer than the flight of 0.25 s. The bullet pays its share of
    // the load, 10 / 4 = 2.5.
    Frames(20);
    EXPECT_EQ(wallet->GetMoney(), 2.5f);
    EXPECT_FALSE(bullet.gameObject().activeSelf()) << "back in its pool";
    // The one count comes from the killing hit above.
    EXPECT_EQ(Raised("ShotCount"), 1) << "the dead enemy raised nothing";
    EXPECT_EQ(Raised("DieCount"), 1);
    EXPECT_EQ(enemy.Health(), 0);
    EXPECT_TRUE(MoneyShown("+$2.5"));
}

// The next-level button takes the wave away with its level while a bullet flies at one of them.
TEST_F(Belt, ABulletWhoseEnemyWentWithItsLevelStillPaysAndRaisesNothing) {
    Fill({Load(10, 4)});
    wave->CalculateEnemyHealth(20);
    Bullet& bullet = Fire(E(a));
    Frame();
    // The enemy goes while the bullet is in the air, after one frame of flight. The pointer must
    // not be used after this.
    ember::Destroy(*a);
    Frames(20);
    // The landing must cope with a target that is gone, without an exception reaching the log.
    EXPECT_EQ(world.log.OfType(ember::LogType::Exception).size(), 0u);
    EXPECT_EQ(wallet->GetMoney(), 2.5f);
    EXPECT_FALSE(bullet.gameObject().activeSelf()) << "back in its pool";
    EXPECT_EQ(Raised("ShotCount"), 0);
    EXPECT_EQ(Raised("DieCount"), 0);
    EXPECT_TRUE(MoneyShown("+$2.5"));
}

TEST_F(Belt, TheNextLevelSendsEveryBulletBackAndEmptiesTheBelt) {
    Fill({Load(4, 4), Load(4, 4)});
    Bullet& flying = *belt->NextBullet();
    flying.DisableSpline();
    // A flight of 2 s, so this bullet is still under way when the next level is created one frame
    // later.
    flying.ShotToEnemy(E(a), 2, a->transform().position());
    Frame();
    Orvane::Core::EventManager::CreateNextLevel();
    int active = 0;
    // Each active object with a Bullet adds one, whether it rides the belt or flies, so zero
    // covers both.
    world.ForEachObject([&](ember::GameObject& go) { active += go.GetComponent<Bullet>() && go.activeInHierarchy(); });
    EXPECT_EQ(active, 0);
    EXPECT_TRUE(belt->ActiveBullets().empty());
    EXPECT_EQ(belt->NextBullet(), nullptr) << "nothing of the last fight is left to fire";
}

} // namespace
