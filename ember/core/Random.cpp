/*
 * Draws every random number from one static four-word state: NextUInt advances it, and the ranges,
 * circle and sphere points are built on top. Each draw moves the shared state on, so adding or
 * removing one changes the results after it. A process reset puts the start state back.
 */
#include "ember/core/Random.h"

#include "ember/core/ProcessState.h"
#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint32_t& s) {
    uint32_t z = (s += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
const bool registered = ProcessState::Register({"generator", [] { Random::SetState(Random::kStartState); },
                                                [] {
                                                    std::string words;
                                                    for (const uint32_t word : Random::State())
                                                        words += std::to_string(word) + " ";
                                                    return words;
                                                }});
} // namespace

void Random::InitState(uint32_t seed) {
    // SplitMix advances the local seed on each pass and maps different inputs to different
    // outputs, so the four words differ. They can't all be zero, a state NextUInt would never
    // leave.
    for (uint32_t& s : state_) s = SplitMix(seed);
}

void Random::SetState(const std::array<uint32_t, 4>& state) {
    for (size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
}

uint32_t Random::NextUInt() {
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Scales the draw by the span and keeps the high 32 bits: for 0 to 10, a draw of 0x80000000
    // gives 5. The 64-bit span keeps bounds far apart from overflowing.
    return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

// A float holds 24 bits exactly; dividing by the largest such number makes 1 reachable.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 6.2831853f;
    // The root spreads points evenly by area: radius 0.5 encloses a quarter of the disc and needs
    // a value up to 0.25.
    const float radius = std::sqrt(value());
    return Vector2(Mathf::Cos(angle) * radius, Mathf::Sin(angle) * radius);
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = value() * 6.2831853f;
    // Rounding must not hand the root a negative number.
    const float r = std::sqrt(std::fmax(0.f, 1 - z * z));
    return Vector3(r * Mathf::Cos(angle), r * Mathf::Sin(angle), z);
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * Mathf::Cbrt(value()); }

} // namespace ember
