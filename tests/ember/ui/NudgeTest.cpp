// A button's answers to a tap: a pop that swells and settles back exactly, a shake that swings and flashes and
// comes to rest where it began, an effect started again that does not build on itself, and a hidden element that
// rests at once.
#include "ember/ui/Nudge.h"
#include "ember/core/World.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "support/Fields.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

constexpr double kFrame = 0.05;

class NudgeTest : public ::testing::Test {
protected:
    NudgeTest() {
        GameObject& go = world.CreateGameObject("Buy");
        rect = &go.AddComponent<RectTransform>();
        rect->SetAnchoredPosition({100, 40});
        image = &go.AddComponent<Image>();
        image->SetColor({0.4f, 0.5f, 0.6f, 1});
        nudge = &go.AddComponent<Nudge>();
        testing_support::SetField(*nudge, "shakeTint", Color(1, 0, 0, 1));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }

    World world;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    Nudge* nudge = nullptr;
};

TEST_F(NudgeTest, APopSwellsAndSettlesBackAndAnotherDoesNotBuildOnIt) {
    nudge->Pop();
    Frames(2);
    const float swollen = rect->transform().localScale().x;
    EXPECT_GT(swollen, 1.1f) << "half way through its quarter second";
    nudge->Pop();
    Frames(2);
    EXPECT_LE(rect->transform().localScale().x, 1.15f + 1e-5f) << "grown from where it rests, not from the swell";
    Frames(5);
    EXPECT_EQ(rect->transform().localScale(), Vector3::one());
}

TEST_F(NudgeTest, AShakeSwingsAndFlashesThenRestsWhereItBegan) {
    nudge->Shake();
    Frames(1);
    EXPECT_NE(rect->anchoredPosition().x, 100.0f);
    EXPECT_EQ(rect->anchoredPosition().y, 40.0f) << "side to side only";
    EXPECT_GT(image->color().r, 0.8f) << "flashed towards the tint";
    Frames(8);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 40));
    EXPECT_EQ(image->color(), Color(0.4f, 0.5f, 0.6f, 1));
}

TEST_F(NudgeTest, AHiddenElementRestsAtOnce) {
    nudge->Pop();
    nudge->Shake();
    Frames(2);
    rect->gameObject().SetActive(false);
    EXPECT_EQ(rect->transform().localScale(), Vector3::one());
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 40));
    EXPECT_EQ(image->color(), Color(0.4f, 0.5f, 0.6f, 1));
}

} // namespace
} // namespace ember
