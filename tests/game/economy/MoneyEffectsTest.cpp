// Money effects: coins spring out within the spread radius, fly to where the target stands when the spread
// ends, and each hides on its own arrival; the floating text shows "+$amount" and goes back to its pool at the
// end of its clip.
#include "support/Fields.h"

#include "ember/anim/Animation.h"
#include "ember/anim/AnimationClip.h"
#include "ember/core/GameObject.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/tween/Ease.h"
#include "ember/tween/Tweens.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/economy/MoneyBurst.h"
#include "game/economy/MoneyText.h"
#include "game/pools/Poolable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ember::Vector2;
using testing_support::SetField;

// Divides the durations below into whole frames: 10 for the 0.5 s spread, 20 for the 1 s flight
// and 12 for the 0.6 s clip. The frame counts in the tests rest on this, so change them together.
constexpr double kFrame = 0.05;

// Four hidden coins under a burst panel, and a target on a separate object. With the durations set
// here a full burst takes 30 frames: 1 to 10 spread the coins, 11 to 30 fly them to the target.
class MoneyBurstTest : public ::testing::Test {
protected:
    MoneyBurstTest() {
        ember::GameObject& panel = world.CreateGameObject("burst");
        burstRect = &panel.AddComponent<ember::RectTransform>();
        burstRect->SetAnchoredPosition({-100, 200});
        ember::GameObject& wallet = world.CreateGameObject("wallet");
        target = &wallet.AddComponent<ember::RectTransform>();
        target->SetAnchoredPosition({300, 700});
        for (int i = 0; i < 4; ++i) {
            ember::GameObject& coin = world.CreateGameObject("coin" + std::to_string(i));
            coin.transform().SetParent(&panel.transform(), false);
            ember::RectTransform& rect = coin.AddComponent<ember::RectTransform>();
            // Left over from an earlier burst: away from the burst point, turned, hidden.
            rect.SetAnchoredPosition({40, -40});
            coin.transform().SetLocalRotation(ember::Quaternion::Euler(0, 0, 30));
            coin.SetActive(false);
            coins.push_back(&rect);
        }
        burst = &panel.AddComponent<MoneyBurst>();
        std::vector<ember::Ref<ember::RectTransform>> images(coins.begin(), coins.end());
        // Same coins in the same order as `coins`, so a test may address one by its index.
        SetField(*burst, "moneyImagesArray", images);
        SetField(*burst, "target", ember::Ref<ember::RectTransform>(target));
        SetField(*burst, "firstBurstDuration", 0.5f);
        SetField(*burst, "firstBurstAmount", 80.f);
        SetField(*burst, "deliverToTargetDuration", 1.f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    int ActiveCoins() const {
        int active = 0;
        for (const ember::RectTransform* coin : coins) active += coin->gameObject().activeSelf() ? 1 : 0;
        return active;
    }

    testing_support::TestWorld world{7};
    ember::RectTransform* burstRect = nullptr;
    ember::RectTransform* target = nullptr;
    std::vector<ember::RectTransform*> coins;
    MoneyBurst* burst = nullptr;
};

TEST_F(MoneyBurstTest, CoinsSpreadWithinTheRadiusThenFlyToTheTargetAndHide) {
    burst->Burst();
    // No frame has run yet: Burst itself shows the coins and clears the position and rotation left
    // from earlier use. Without that reset a reused coin would start from (40, -40), turned by 30
    // degrees.
    EXPECT_EQ(ActiveCoins(), 4);
    for (const ember::RectTransform* coin : coins) {
        EXPECT_EQ(coin->anchoredPosition(), Vector2::zero());
        EXPECT_EQ(coin->transform().localRotation(), ember::Quaternion::identity());
    }

    Frames(2); // a fifth of the spread
    std::vector<Vector2> early;
    for (const ember::RectTransform* coin : coins) early.push_back(coin->anchoredPosition());
    // Stops at frame 9, one short of the end of the spread, so the target moves while the coins
    // are still spreading. A flight aimed when Burst was called would head for the old place at
    // (300, 700) and miss `goal`.
    Frames(7);
    // The flight reads the target where it stands once the spread is over.
    target->SetAnchoredPosition({-300, 900});
    const Vector2 goal = target->pivotScreenPosition();
    Frames(1);
    // Two frames are 0.1 s of 0.5 s, so progress is 0.2. OutQuint gives 1 - 0.8^5, about 0.672:
    // each coin should already have covered some 67% of the way to its final spread point.
    const float eased = ember::EaseValue(ember::Ease::OutQuint, 0.2f);
    for (size_t i = 0; i < coins.size(); ++i) {
        // Frame 10 is the end of the spread, so this is the full offset from the burst point,
        // which the early positions can be scaled against.
        const Vector2 spread = coins[i]->anchoredPosition();
        EXPECT_LE(spread.magnitude(), 80.f) << "coin " << i;
        EXPECT_GT(spread.magnitude(), 0.f) << "coin " << i;
        EXPECT_NEAR(early[i].x, spread.x * eased, 1e-3f) << "coin " << i;
        EXPECT_NEAR(early[i].y, spread.y * eased, 1e-3f) << "coin " << i;
    }
    EXPECT_NE(coins[0]->anchoredPosition(), coins[1]->anchoredPosition()) << "each coin draws its own point";

    // Compared in screen space, because the coins are children of the burst panel and the target
    // is not, so their anchored positions have different origins.
    const Vector2 start = coins[2]->pivotScreenPosition();
    Frames(10);
    const Vector2 halfway = coins[2]->pivotScreenPosition();
    EXPECT_NEAR(halfway.x, (start.x + goal.x) / 2, 1e-2f) << "InOutQuart is half way at half time";
    EXPECT_NEAR(halfway.y, (start.y + goal.y) / 2, 1e-2f);
    // Brings the burst to frame 29, one before arrival. All four must still be visible there, and
    // the next frame hides them.
    Frames(9);
    EXPECT_EQ(ActiveCoins(), 4);
    Frames(1);
    EXPECT_EQ(ActiveCoins(), 0) << "all hidden after both durations";
    for (const ember::RectTransform* coin : coins) {
        EXPECT_NEAR(coin->pivotScreenPosition().x, goal.x, 1e-2f);
        EXPECT_NEAR(coin->pivotScreenPosition().y, goal.y, 1e-2f);
    }
}

// A radius of 0 does not skip the first phase: the coins stay on the burst point for its full 10
// frames, and the flight starts with the eleventh.
TEST_F(MoneyBurstTest, WithNoSpreadCoinsWaitAtTheBurstPointThenFly) {
    SetField(*burst, "firstBurstAmount", 0.f);
    // The overload with a position moves the burst panel there first, and its coins go with it.
    burst->Burst({50, -50});
    EXPECT_EQ(burstRect->anchoredPosition(), Vector2(50, -50));
    const Vector2 point = burstRect->pivotScreenPosition();
    for (int frame = 0; frame < 10; ++frame) {
        Frames(1);
        for (const ember::RectTransform* coin : coins) ASSERT_EQ(coin->pivotScreenPosition(), point) << frame;
    }
    Frames(1);
    for (const ember::RectTransform* coin : coins) EXPECT_NE(coin->pivotScreenPosition(), point);
    // 10 waiting frames, 1 checked above and these 19 make up the 30 of both phases.
    Frames(19);
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(MoneyBurstTest, EachCoinHidesOnItsOwnArrival) {
    burst->Burst();
    // Frame 12 is two frames into the flight, so the tween completed below is the one that brings
    // the coin to the target.
    Frames(12);
    // Passing true completes the tween instead of dropping it, and the coin hides as on a normal
    // arrival. The other three stay visible until their own flights end at frame 30, so hiding
    // does not depend on a shared timer.
    ASSERT_EQ(ember::Tweens::Kill(*coins[1], true), 1);
    EXPECT_FALSE(coins[1]->gameObject().activeSelf());
    EXPECT_EQ(ActiveCoins(), 3);
    Frames(18);
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(MoneyBurstTest, ACoinThatIsGoneStopsTheBurstWithANullReference) {
    // A valid coin comes first, so the null is met part of the way through the array.
    SetField(*burst, "moneyImagesArray", std::vector<ember::Ref<ember::RectTransform>>{coins[0], nullptr});
    EXPECT_THROW(burst->Burst(), ember::NullReferenceError);
}

// Builds a money text by hand as a pool prefab. Its clip carries an event at its very end that
// names OnAnimationEnd, and that call is what sends the text back to the pool.
class MoneyTextTest : public ::testing::Test {
protected:
    MoneyTextTest() {
        auto& clip = world.CreateAsset<ember::AnimationClip>("MoneyTextRise");
        SetField(clip, "length", 0.6f);
        ember::AnimationEvent end;
        end.time = 0.6f;
        end.functionName = "OnAnimationEnd";
        SetField(clip, "events", std::vector<ember::AnimationEvent>{end});

        world.BeginConstruction();
        ember::GameObject& prefab = world.CreateGameObject("MoneyText");
        label = &prefab.AddComponent<ember::Text>();
        auto& animation = prefab.AddComponent<ember::Animation>();
        SetField(animation, "clip", ember::Ref<ember::AnimationClip>(&clip));
        // With automatic play off, the clip has to be started by the money text's own code, so the
        // isPlaying check below means something.
        SetField(animation, "playAutomatically", false);
        SetField(prefab.AddComponent<MoneyText>(), "text", ember::Ref<ember::Text>(label));
        prefab.SetActive(false);
        world.EndConstruction();
        Poolable::CreatePool<MoneyText>(ember::Ref<ember::GameObject>(prefab), 2, 2);
    }
    // The number of texts waiting in the pool: 2 at the start, 1 while a text is out.
    int Idle() const { return Poolable::FindPool(MoneyText::StaticType())->Queue().Count(); }

    testing_support::TestWorld world;
    ember::Text* label = nullptr;
};

TEST_F(MoneyTextTest, ShowsThePlusDollarAmount) {
    const std::pair<float, const char*> cases[] = {{2.5f, "+$2.5"}, {10.f, "+$10"}, {0.1f, "+$0.1"}, {0.f, "+$0"}};
    for (const auto& [value, expected] : cases) {
        MoneyText* text = Poolable::Get<MoneyText>();
        ASSERT_NE(text, nullptr);
        text->SetText(value);
        EXPECT_EQ(text->GetComponent<ember::Text>()->text(), expected);
        EXPECT_TRUE(text->GetComponent<ember::Animation>()->isPlaying());
        // There are four cases and two pooled texts, so each text goes back before the next is
        // taken. Reuse also shows that the new amount replaces the old one.
        text->ReturnToPool();
    }
}

TEST_F(MoneyTextTest, TheClipsEndSendsItBackToItsPool) {
    MoneyText* text = Poolable::Get<MoneyText>();
    ASSERT_NE(text, nullptr);
    text->transform().SetPosition({1, 2, 3});
    text->SetText(2.5f);
    EXPECT_EQ(Idle(), 1);
    // 11 frames come to 0.55 s, short of the event at 0.6 s, so the text is still out. The twelfth
    // frame reaches it.
    for (int i = 0; i < 11; ++i) world.Step(kFrame);
    EXPECT_TRUE(text->gameObject().activeSelf());
    world.Step(kFrame);
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_EQ(Idle(), 2);
}

} // namespace
