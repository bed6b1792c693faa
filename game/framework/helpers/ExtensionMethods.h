// ExtensionMethods: list shuffles and random picks, which side of a heading a direction lies on, squared
// distance, a random point inside a collider, and Bezier points. Picks use the shared generator; a shuffle draws
// from a stream of its own, seeded afresh each call from where the run stands, so it never moves the shared
// sequence and a replayed run shuffles the same way.
#pragma once

#include "ember/core/Random.h"
#include "ember/math/Vector3.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace ember {
class Collider;
}

class ExtensionMethods {
public:
    // Fisher-Yates from the back; any list with size() and [].
    template <class List> static void Shuffle(List& list) {
        auto n = list.size();
        if (n < 2) return;
        // The shared generator is set aside for the shuffle's own stream and put back as it was.
        const auto shared = ember::Random::State();
        ember::Random::InitState(ShuffleSeed());
        while (n > 1) {
            const auto k = static_cast<decltype(n)>(ember::Random::Range(0, static_cast<int>(n)));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
        ember::Random::SetState(shared);
    }

    template <class List> static auto RandomItem(const List& list) {
        if (list.size() == 0) throw std::out_of_range("Cannot select a random item from an empty list");
        return list[static_cast<size_t>(ember::Random::Range(0, static_cast<int>(list.size())))];
    }

    template <class List> static auto RemoveRandom(List& list) {
        if (list.size() == 0) throw std::out_of_range("Cannot remove a random item from an empty list");
        const auto index = static_cast<size_t>(ember::Random::Range(0, static_cast<int>(list.size())));
        auto item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // dot(cross(fwd, targetDir), up) clamped to [-1, 1]: above 0 to the right (left-handed), below 0 to the left.
    static float AngleDir(ember::Vector3 fwd, ember::Vector3 targetDir, ember::Vector3 up);
    // The same, as its sign: 1, -1, or 0 (parallel or NaN).
    static float AngleDirNormalized(ember::Vector3 fwd, ember::Vector3 targetDir, ember::Vector3 up);
    // Squared, no root.
    static float Distance(ember::Vector3 start, ember::Vector3 end);
    // Draws in the collider's world box until a probe lies inside the collider; after a bounded number of
    // misses (a thin collider in a wide box) the collider's point nearest the box centre, which is always on
    // or inside it.
    static ember::Vector3 RandomPointInBounds(const ember::Collider& collider);
    // t is not clamped.
    static ember::Vector3 CubicBeizer(ember::Vector3 p0, ember::Vector3 p1, ember::Vector3 p2, ember::Vector3 p3,
                                      float t);
    static ember::Vector3 QuadraticCurvePoint(ember::Vector3 p0, ember::Vector3 p1, ember::Vector3 p2, float t);

    static constexpr int kRandomPointAttempts = 64;

private:
    // A seed of its own for each shuffle of the run: from the shared generator's state and a count of the shuffles.
    static uint32_t ShuffleSeed();
};
