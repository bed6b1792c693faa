/*
 * Turns a skill from 0 to 1 into thumb figures by blending the two anchors around it, then scales
 * the pixel figures to the screen's width.
 */
#include "game/autoplay/Skill.h"

#include "ember/math/Mathf.h"

#include <array>

namespace {

struct Anchor {
    float skill;
    Skill figures;
};

constexpr float kPhoneWidth = 1080;
// Longer than any level's melting phase may last.
constexpr float kWholePhase = 120;
// Skills must rise strictly from 0 to 1: the search relies on the order, and two equal neighbours
// would divide by zero.
constexpr std::array<Anchor, 4> kAnchors{{
    {0.0f, {1.20f, 96, 400, 0.4f, 0.5f, 0}},
    {0.3f, {0.80f, 64, 800, 0.6f, 1.5f, 4}},
    {0.6f, {0.50f, 36, 1400, 0.75f, 3, 10}},
    {1.0f, {0.25f, 12, 2400, 0.95f, kWholePhase, kWholePhase}},
}};

} // namespace

Skill Skill::At(float skill, int screenWidth) {
    skill = ember::Mathf::Clamp01(skill);
    // Skill 0.45 stops at the 0.6 anchor, so t is 0.5 and the reaction 0.65 s. Its aim error is 50
    // pixels at width 1080 and 25 at 540.
    size_t upper = 1;
    while (upper + 1 < kAnchors.size() && kAnchors[upper].skill < skill) ++upper;
    const Anchor& a = kAnchors[upper - 1];
    const Anchor& b = kAnchors[upper];
    const float t = (skill - a.skill) / (b.skill - a.skill);
    const float pixels = static_cast<float>(screenWidth) / kPhoneWidth;
    const auto between = [t](float from, float to) { return ember::Mathf::LerpUnclamped(from, to, t); };
    return {between(a.figures.reactionSeconds, b.figures.reactionSeconds),
            between(a.figures.aimErrorPixels, b.figures.aimErrorPixels) * pixels,
            between(a.figures.dragPixelsPerSecond, b.figures.dragPixelsPerSecond) * pixels,
            between(a.figures.pushShare, b.figures.pushShare),
            between(a.figures.patienceSeconds, b.figures.patienceSeconds),
            between(a.figures.holdSeconds, b.figures.holdSeconds)};
}
