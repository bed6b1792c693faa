/*
 * Checks how a sequence schedules its members, and in which order it calls back. Join runs a tween
 * beside the one before it, Append waits for what came earlier, and the sequence's own completion
 * follows those of its members. The tests advance the world in steps of 0.1 s through Frames and
 * record the callbacks by name in calls, whose order is then compared.
 */
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ember {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.1);
    }
    testing_support::TestWorld world;
    std::vector<std::string> calls;
};

TEST_F(SequenceTest, JoinedTweensRunTogetherAndFinishTogether) {
    std::vector<GameObject*> coins;
    Sequence sequence = Tweens::NewSequence();
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = GameObject::Create("coin" + std::to_string(i));
        coins.push_back(&coin);
        // The callback runs long after this loop has ended, so i is captured by value.
        sequence.Join(
            Tweens::Move(coin.transform(), {float(i + 1), 0, 0}, 0.5f).SetEase(Ease::OutQuint).OnComplete([this, i] {
                calls.push_back("coin" + std::to_string(i));
            }));
    }
    sequence.OnComplete([this] { calls.push_back("sequence"); });
    Frames(4);
    EXPECT_TRUE(calls.empty());
    // After 0.4 of 0.5 s OutQuint stands at 1 - 0.2^5, about 0.9997, so the coins are almost there
    // but no completion may have run.
    for (int i = 0; i < 3; ++i) EXPECT_GT(coins[i]->transform().position().x, 0.9f * (i + 1)) << "coin " << i;
    Frames(1);
    const std::vector<std::string> expected = {"coin0", "coin1", "coin2", "sequence"};
    EXPECT_EQ(calls, expected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(coins[i]->transform().position().x, float(i + 1));
    EXPECT_FALSE(sequence.IsActive());
}

// The joined move lasts 0.1 s and the first one 0.2 s; the appended move waits for the longer. It
// reads its start when its turn comes, so halfway through it stands at (1, 1, 0). Had it read the
// start when it was made, x would be 0.5 there.
TEST_F(SequenceTest, AppendedTweensFollowAndStartFromWhereTheEarlierLeft) {
    GameObject& go = GameObject::Create("mover");
    Tweens::NewSequence()
        .Append(Tweens::Move(go.transform(), {1, 0, 0}, 0.2f).SetEase(Ease::Linear))
        .Join(Tweens::LocalMove(go.transform(), {0, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([this] {
            calls.push_back("short");
        }))
        .Append(Tweens::Move(go.transform(), {1, 2, 0}, 0.2f).SetEase(Ease::Linear))
        .OnComplete([this] { calls.push_back("done"); });
    Frames(2);
    EXPECT_EQ(go.transform().position(), Vector3(1, 0, 0));
    Frames(1);
    EXPECT_EQ(go.transform().position(), Vector3(1, 1, 0));
    Frames(1);
    EXPECT_EQ(go.transform().position(), Vector3(1, 2, 0));
    const std::vector<std::string> expected = {"short", "done"};
    EXPECT_EQ(calls, expected);
}

// Completion waits for a step, which leaves time to attach the callback after the sequence is
// made.
TEST_F(SequenceTest, AnEmptySequenceCompletesOnItsFirstStep) {
    Tweens::NewSequence().OnComplete([this] { calls.push_back("done"); });
    Frames(1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SequenceTest, KillingASequenceWithCompletionFinishesEveryMember) {
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    Sequence sequence = Tweens::NewSequence();
    sequence.Join(Tweens::Move(a.transform(), {1, 0, 0}, 1.f).OnComplete([this] { calls.push_back("a"); }))
        .Append(Tweens::Move(b.transform(), {2, 0, 0}, 1.f).OnComplete([this] { calls.push_back("b"); }))
        .OnComplete([this] { calls.push_back("sequence"); })
        .SetTarget(a);
    Frames(3);
    // The sequence counts as one kill. At 0.3 s the tween of b has not begun, yet completing moves
    // b to its end and calls back in sequence order.
    EXPECT_EQ(Tweens::Kill(a, true), 1);
    const std::vector<std::string> expected = {"a", "b", "sequence"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(b.transform().position(), Vector3(2, 0, 0));
}

// A tween that has already stepped is refused, and so is one that another sequence has taken.
TEST_F(SequenceTest, OnlyFreshTweensCanJoin) {
    GameObject& go = GameObject::Create("mover");
    Tween playing = Tweens::Move(go.transform(), {1, 0, 0}, 1.f);
    Frames(1);
    EXPECT_THROW(Tweens::NewSequence().Join(playing), std::invalid_argument);
    Tween fresh = Tweens::Move(go.transform(), {1, 0, 0}, 1.f);
    Tweens::NewSequence().Join(fresh);
    EXPECT_THROW(Tweens::NewSequence().Join(fresh), std::invalid_argument);
}

} // namespace
} // namespace ember
