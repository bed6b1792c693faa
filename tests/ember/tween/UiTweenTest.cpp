/*
 * Drives fill, anchored-position and screen-move tweens on UI components with hand-stepped time,
 * and checks the values on the way and at the end. Each test builds its own TestWorld, starts a
 * tween and then advances it with Step, which is what moves the value. Linear easing keeps the
 * expected midpoints to simple fractions.
 */
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(UiTween, FillRunsFromTheCurrentAmountAndStaysWithinZeroToOne) {
    testing_support::TestWorld world;
    Image& bar = GameObject::Create("bar").AddComponent<Image>();
    bar.SetFillAmount(0.2f);
    // The target is limited to 1 before interpolating: a quarter of the way gives 0.2 + 0.8 * 0.25
    // = 0.4, where an unlimited 1.7 would give 0.575.
    Tweens::Fill(bar, 1.7f, 0.4f).SetEase(Ease::Linear);
    world.Step(0.1);
    EXPECT_NEAR(bar.fillAmount(), 0.4f, 1e-5f);
    for (int i = 0; i < 3; ++i) world.Step(0.1);
    EXPECT_EQ(bar.fillAmount(), 1.f);
    // A new fill after killing the old one starts from where the bar stands.
    Tweens::Fill(bar, 0.f, 1.f).SetEase(Ease::Linear);
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_EQ(Tweens::Kill(bar), 1);
    // The killed fill stopped at 0.5, so half of the new one gives 0.5 + 0.5 * 0.5 = 0.75.
    Tweens::Fill(bar, 1.f, 1.f).SetEase(Ease::Linear);
    world.Step(0.25);
    world.Step(0.25);
    EXPECT_NEAR(bar.fillAmount(), 0.75f, 1e-5f);
}

TEST(UiTween, AnchoredPositionMovesTheLayoutRectangle) {
    testing_support::TestWorld world;
    RectTransform& coin = GameObject::Create("coin").AddComponent<RectTransform>();
    coin.SetAnchoredPosition({10, 10});
    Tweens::AnchorPos(coin, {30, -10}, 0.2f).SetEase(Ease::Linear);
    world.Step(0.1);
    EXPECT_EQ(coin.anchoredPosition(), Vector2(20, 0));
    world.Step(0.1);
    EXPECT_EQ(coin.anchoredPosition(), Vector2(30, -10));
    EXPECT_FALSE(Tweens::IsTweening(coin));
}

TEST(UiTween, ScreenMoveBringsThePivotToTheScreenPoint) {
    testing_support::TestWorld world;
    RectTransform& coin = GameObject::Create("coin").AddComponent<RectTransform>();
    const Vector2 start = coin.pivotScreenPosition();
    const Vector2 goal = start + Vector2(200, 400);
    Tweens::ScreenMove(coin, goal, 0.2f).SetEase(Ease::Linear);
    world.Step(0.1);
    EXPECT_EQ(coin.pivotScreenPosition(), start + Vector2(100, 200));
    world.Step(0.1);
    EXPECT_EQ(coin.pivotScreenPosition(), goal);
}

} // namespace
} // namespace ember
