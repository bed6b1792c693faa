/*
 * Direction, distance and curve helpers that depend on their arguments alone, plus two parts that
 * use the shared generator: RandomPointInBounds draws from it, while ShuffleSeed only reads its
 * state.
 */
#include "game/framework/helpers/ExtensionMethods.h"

#include "ember/core/ProcessState.h"
#include "ember/math/Mathf.h"
#include "ember/physics/Collider.h"

#include <string>

using ember::Vector3;

namespace {

// A probe this close to its closest point counts as inside or on the collider.
constexpr float kInsideSqrDistance = 9.9999994e-11f;

uint32_t shuffles = 0;
// Clearing the count lets a restarted run get the same seeds again from the same shared states.
const bool registered = ember::ProcessState::Register(
    {"shuffles", [] { shuffles = 0; }, [] { return std::to_string(shuffles) + " shuffled"; }});

} // namespace

// The count rises before use, and each mixing step is reversible in 32 bits (xor, or an odd
// multiplier), so two shuffles from the same shared state get different seeds.
uint32_t ExtensionMethods::ShuffleSeed() {
    uint32_t seed = ++shuffles * 0x9E3779B9u;
    for (const uint32_t word : ember::Random::State()) seed = (seed ^ word) * 0x85EBCA6Bu;
    return seed;
}

float ExtensionMethods::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    return ember::Mathf::Clamp(Vector3::Dot(Vector3::Cross(fwd, targetDir), up), -1.0f, 1.0f);
}

float ExtensionMethods::AngleDirNormalized(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const float d = AngleDir(fwd, targetDir, up);
    if (d > 0.0f) return 1.0f;
    if (d < 0.0f) return -1.0f;
    return 0.0f;
}

// From (0, 0, 0) to (3, 4, 0) this gives 25, not 5, so compare it with a squared range.
float ExtensionMethods::Distance(Vector3 start, Vector3 end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float dz = end.z - start.z;
    return (dx * dx + dy * dy) + dz * dz;
}

Vector3 ExtensionMethods::RandomPointInBounds(const ember::Collider& collider) {
    const ember::Bounds box = collider.bounds();
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    for (int attempt = 0; attempt < kRandomPointAttempts; ++attempt) {
        // Separate statements fix the draw order as x, y, z; constructor arguments would leave it
        // to the compiler.
        const float x = ember::Random::Range(lo.x, hi.x);
        const float y = ember::Random::Range(lo.y, hi.y);
        const float z = ember::Random::Range(lo.z, hi.z);
        const Vector3 probe(x, y, z);
        const Vector3 closest = collider.ClosestPoint(probe);
        if ((closest - probe).sqrMagnitude() < kInsideSqrDistance) return closest;
    }
    return collider.ClosestPoint(box.center);
}

// The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vector3 ExtensionMethods::CubicBeizer(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vector3 ExtensionMethods::QuadraticCurvePoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}
