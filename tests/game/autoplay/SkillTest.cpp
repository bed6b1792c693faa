// A person's hand at each skill: a better player is never a slower or looser one, the figures are a person's on
// any screen, and the two ends of the scale are a thumb that never leaves the stick and one that never settles.
#include "game/autoplay/Skill.h"

#include <gtest/gtest.h>

namespace {

constexpr int kPhone = 1080;

TEST(Skill, ABetterPlayerIsNeverSlowerOrLooser) {
    Skill worse = Skill::At(0, kPhone);
    for (int step = 1; step <= 20; ++step) {
        const float skill = step / 20.0f;
        const Skill better = Skill::At(skill, kPhone);
        EXPECT_LT(better.reactionSeconds, worse.reactionSeconds) << "skill " << skill;
        EXPECT_LT(better.aimErrorPixels, worse.aimErrorPixels) << "skill " << skill;
        EXPECT_GT(better.dragPixelsPerSecond, worse.dragPixelsPerSecond) << "skill " << skill;
        EXPECT_GT(better.pushShare, worse.pushShare) << "skill " << skill;
        EXPECT_GT(better.patienceSeconds, worse.patienceSeconds) << "skill " << skill;
        EXPECT_GT(better.holdSeconds, worse.holdSeconds) << "skill " << skill;
        worse = better;
    }
}

TEST(Skill, PixelsAreAPersonsOnAnyScreenAndSecondsStayAsTheyAre) {
    for (const float skill : {0.0f, 0.3f, 0.45f, 0.6f, 1.0f}) {
        const Skill phone = Skill::At(skill, kPhone);
        const Skill window = Skill::At(skill, kPhone / 2);
        EXPECT_FLOAT_EQ(window.aimErrorPixels, phone.aimErrorPixels / 2) << "skill " << skill;
        EXPECT_FLOAT_EQ(window.dragPixelsPerSecond, phone.dragPixelsPerSecond / 2) << "skill " << skill;
        EXPECT_FLOAT_EQ(window.reactionSeconds, phone.reactionSeconds) << "skill " << skill;
        EXPECT_FLOAT_EQ(window.pushShare, phone.pushShare) << "skill " << skill;
        EXPECT_FLOAT_EQ(window.patienceSeconds, phone.patienceSeconds) << "skill " << skill;
        EXPECT_FLOAT_EQ(window.holdSeconds, phone.holdSeconds) << "skill " << skill;
    }
}

TEST(Skill, TheEndsOfTheScaleHoldTheStickThroughAnyLevelOrNotAtAll) {
    // A level's melting phase never runs past 90 s.
    EXPECT_GT(Skill::At(1, kPhone).holdSeconds, 90);
    EXPECT_EQ(Skill::At(0, kPhone).holdSeconds, 0);
    for (const auto& [outside, end] : {std::pair{-0.5f, 0.0f}, std::pair{1.5f, 1.0f}}) {
        const Skill clamped = Skill::At(outside, kPhone);
        const Skill at = Skill::At(end, kPhone);
        EXPECT_EQ(clamped.reactionSeconds, at.reactionSeconds) << outside;
        EXPECT_EQ(clamped.aimErrorPixels, at.aimErrorPixels) << outside;
        EXPECT_EQ(clamped.dragPixelsPerSecond, at.dragPixelsPerSecond) << outside;
        EXPECT_EQ(clamped.pushShare, at.pushShare) << outside;
        EXPECT_EQ(clamped.patienceSeconds, at.patienceSeconds) << outside;
        EXPECT_EQ(clamped.holdSeconds, at.holdSeconds) << outside;
    }
}

} // namespace
