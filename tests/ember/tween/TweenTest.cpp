/*
 * Checks single tweens from start to end: when they read their start value, what they write, when
 * they call back, and how they end by finishing, by being killed or by losing their target. The
 * tests make tweens through Tweens and advance the fixture's world by fixed steps, so each
 * expected value follows from elapsed time and ease. Many callbacks capture locals by reference,
 * so those locals must outlive the tween or the last step taken.
 */
#include "ember/core/GameObject.h"
#include "ember/core/Objects.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"

#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ember {
namespace {

class TweenTest : public ::testing::Test {
protected:
    void Frames(int n, double seconds = 0.1) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }
    testing_support::TestWorld world;
};

// Starting from 2 on the way to 10, four steps of 0.25 s write 4, 6, 8 and 10. The last value is
// compared exactly, and further frames write nothing more.
TEST_F(TweenTest, FloatTweenReadsThroughTheGetterOnceAndWritesEveryStep) {
    float value = 0;
    int reads = 0;
    std::vector<float> written;
    Tweens::To(
        [&] {
            ++reads;
            return value;
        },
        [&](float v) {
            value = v;
            written.push_back(v);
        },
        10.f, 1.f)
        .SetEase(Ease::Linear);
    value = 2; // read when the tween starts, not when it is made
    Frames(4, 0.25);
    EXPECT_EQ(reads, 1);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_NEAR(written[0], 4.f, 1e-5f);
    EXPECT_NEAR(written[1], 6.f, 1e-5f);
    EXPECT_NEAR(written[2], 8.f, 1e-5f);
    EXPECT_EQ(written[3], 10.f);
    Frames(3, 0.25);
    EXPECT_EQ(written.size(), 4u);
}

TEST_F(TweenTest, UpdatesRunEveryStepAndCompletionOnceAfterTheLastUpdate) {
    std::vector<std::string> calls;
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.3f);
    // The default OutQuad gives 0.5556 and 0.8889 at one and two thirds of the time; substr cuts
    // these to 0.55 and 0.88 without rounding. The callback also records that the handle is
    // already inactive when completion runs.
    tween.OnUpdate([&] { calls.push_back("update " + std::to_string(value).substr(0, 4)); }).OnComplete([&] {
        calls.push_back(tween.IsActive() ? "complete (active)" : "complete");
    });
    Frames(5);
    const std::vector<std::string> expected = {"update 0.55", "update 0.88", "update 1.00", "complete"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillingATargetsTweensWithAndWithoutCompletion) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "with completion" : "without completion");
        GameObject& go = GameObject::Create("mover");
        int completions = 0;
        Tweens::Move(go.transform(), {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        float fade = 0;
        // Move needs no such call, since it already counts its transform as target; that makes two
        // tweens for Kill to find.
        Tweens::To([&] { return fade; }, [&](float v) { fade = v; }, 1.f, 2.f).SetTarget(go.transform());
        float other = 0;
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f);
        Frames(3);
        EXPECT_TRUE(Tweens::IsTweening(go.transform()));
        EXPECT_EQ(Tweens::Kill(go.transform(), complete), 2);
        EXPECT_FALSE(Tweens::IsTweening(go.transform()));
        const float atKill = go.transform().position().x;
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_FLOAT_EQ(atKill, complete ? 10.f : 3.f);
        // 0.3 s of this tween's 2 s is a fraction of 0.15, eased by the default because no ease
        // was set.
        EXPECT_FLOAT_EQ(fade, complete ? 1.f : EaseValue(Tweens::defaultEase(), 0.15f));
        // Takes the untargeted tween to 1.3 s, past its end. It must finish within this pass,
        // because it writes to other, which goes away with the pass.
        Frames(10);
        EXPECT_EQ(go.transform().position().x, atKill);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_EQ(other, 1.f); // another target's tween ran on
    }
}

// The power is a height added to the straight way between the ends: halfway, y is 1 + 2 = 3 and x
// is 2.
TEST_F(TweenTest, JumpReachesItsPowerAtHalfTimeAndLandsOnTheEnd) {
    GameObject& go = GameObject::Create("jumper");
    go.transform().SetPosition({0, 1, 0});
    Tweens::Jump(go.transform(), {4, 1, 0}, 2.f, 1, 1.f).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(go.transform().position().y, 3.f, 1e-4f);
    EXPECT_NEAR(go.transform().position().x, 2.f, 1e-4f);
    Frames(5);
    EXPECT_EQ(go.transform().position(), Vector3(4, 1, 0));
}

// The hops follow plain time while the travel follows the ease. Two hops in 1 s peak at 0.25 and
// 0.75 s and touch down at 0.5 s. Under OutQuint the eased fraction is already about 0.76 at the
// first of these, so heights taken from it would miss the peaks.
TEST_F(TweenTest, JumpsHopEvenlyWhateverTheEase) {
    GameObject& go = GameObject::Create("jumper");
    Tweens::Jump(go.transform(), {0, 0, 8}, 1.5f, 2, 1.f).SetEase(Ease::OutQuint);
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25);
        heights.push_back(go.transform().position().y);
    }
    EXPECT_NEAR(heights[0], 1.5f, 1e-4f);
    EXPECT_NEAR(heights[1], 0.f, 1e-4f);
    EXPECT_NEAR(heights[2], 1.5f, 1e-4f);
    EXPECT_EQ(heights[3], 0.f);
    EXPECT_EQ(go.transform().position().z, 8.f);
}

// The parent stands at x = 100, so the two spaces cannot be confused: a local jump to (0, 0, 2)
// ends at world (100, 0, 2), and a world move to the origin ends at local (-100, 0, 0).
TEST_F(TweenTest, LocalMovesAndJumpsWorkInTheParentsSpace) {
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({100, 0, 0});
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&parent.transform(), false);
    Tweens::LocalJump(child.transform(), {0, 0, 2}, 2.f, 1, 0.5f);
    Frames(5);
    EXPECT_EQ(child.transform().localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(child.transform().position(), Vector3(100, 0, 2));
    Tweens::Move(child.transform(), {0, 0, 0}, 0.2f);
    Frames(2);
    EXPECT_EQ(child.transform().localPosition(), Vector3(-100, 0, 0));
}

// The first move ends on frame 2, and the new one must not use up any of that same frame. It is
// therefore halfway, at z = 0.5, after frame 3.
TEST_F(TweenTest, ATweenStartedByACompletionStepsFromTheNextFrame) {
    GameObject& go = GameObject::Create("coin");
    Tweens::Move(go.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Move(go.transform(), {1, 0, 1}, 0.2f).SetEase(Ease::Linear);
    });
    Frames(2);
    EXPECT_EQ(go.transform().position(), Vector3(1, 0, 0));
    Frames(1);
    EXPECT_NEAR(go.transform().position().z, 0.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(go.transform().position(), Vector3(1, 0, 1));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject& go = GameObject::Create("doomed");
    int completions = 0;
    Tween tween = Tweens::Move(go.transform(), {5, 0, 0}, 1.f).OnComplete([&] { ++completions; });
    Frames(2);
    DestroyImmediate(go);
    // Runs well past the 1 s duration, so a completion that was merely delayed would show up.
    Frames(20);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

// The exception must not leave world.Step; it becomes one logged entry that carries its message,
// and the tween is over all the same.
TEST_F(TweenTest, AFailingCallBackIsLoggedAndTheTweenStillEnds) {
    testing_support::LogCapture log;
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.1f).OnComplete([] {
        throw std::runtime_error("coin lost");
    });
    Frames(2);
    EXPECT_FALSE(tween.IsActive());
    const auto errors = log.OfType(LogType::Exception);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("coin lost"), std::string::npos);
}

TEST_F(TweenTest, BadArgumentsAreNamed) {
    GameObject& go = GameObject::Create("mover");
    EXPECT_THROW(
        {
            try {
                Tweens::Move(go.transform(), {}, -1.f);
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find("duration"), std::string::npos);
                // The inner catch reads the message, and rethrowing lets EXPECT_THROW check the
                // type as well.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(Tweens::Jump(go.transform(), {}, 1.f, 0, 1.f), std::invalid_argument);
    // The arguments are refused before a tween is registered, so the failed calls leave nothing
    // running.
    EXPECT_EQ(TweenWorld::Current().RunningCount(), 0u);
}

TEST_F(TweenTest, HandlesOfEndedTweensDoNothing) {
    float value = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.1f);
    Frames(1);
    // The slot is recycled by the next tween; the old handle must not reach it.
    float other = 0;
    Tween next = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    // Equal indices show that the slot really was reused; otherwise the calls below would prove
    // nothing.
    EXPECT_EQ(next.index(), tween.index());
    tween.SetEase(Ease::InBack).OnComplete([] { FAIL() << "stale handle reached a live tween"; });
    // Had this reached the new tween, other would stay at 0 instead of arriving at 1.
    tween.Kill();
    Frames(10);
    EXPECT_EQ(other, 1.f);
}

} // namespace
} // namespace ember
