// Random: the one shared generator of the game (xoshiro128**, our own distributions), so a seed gives the same
// run on every platform and standard library.
#pragma once

#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"

#include <array>
#include <cstdint>

namespace ember {

class Random {
public:
    static void InitState(uint32_t seed);
    // a..b-1; a when b <= a.
    static int Range(int minInclusive, int maxExclusive);
    // [a, b], either order.
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static uint32_t NextUInt();
    // Where the generator stands, for a hash of the game's state.
    static std::array<uint32_t, 4> State() { return {state_[0], state_[1], state_[2], state_[3]}; }
    static void SetState(const std::array<uint32_t, 4>& state);
    // Where an unseeded process starts.
    static constexpr std::array<uint32_t, 4> kStartState = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x5A827999u};

private:
    static inline uint32_t state_[4] = {kStartState[0], kStartState[1], kStartState[2], kStartState[3]};
};

} // namespace ember
