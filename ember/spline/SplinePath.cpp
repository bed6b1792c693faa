/*
 * Evaluates a smooth curve by fractions of its world length. Queries first go through Current,
 * which rebuilds a cached table of world points and summed sample distances if the points, the
 * closed flag or the placement changed. ParameterAt then turns a fraction into a segment and a
 * position within it, and Controls picks the four points that shape that segment.
 */
#include "ember/spline/SplinePath.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(ember::SplinePath)

void SplinePath::Describe(TypeBuilder<SplinePath>& type) {
    EMBER_FIELD(type, Editor, points_, "the points the path runs through, in metres in its object's space");
    EMBER_FIELD(type, Editor, closed_, "whether the path runs on from its last point back to its first");
}

namespace {

// Runs from p[1] at u = 0 to p[2] at u = 1; p[0] and p[3] only shape the bend. CurveTangent is its
// derivative by u.
Vector3 CurvePoint(const Vector3 (&p)[4], float u) {
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.f * p[1] + (p[2] - p[0]) * u + (2.f * p[0] - 5.f * p[1] + 4.f * p[2] - p[3]) * u2 +
                   (3.f * p[1] - p[0] - 3.f * p[2] + p[3]) * u3);
}

Vector3 CurveTangent(const Vector3 (&p)[4], float u) {
    return 0.5f * ((p[2] - p[0]) + 2.f * (2.f * p[0] - 5.f * p[1] + 4.f * p[2] - p[3]) * u +
                   3.f * (3.f * p[1] - p[0] - 3.f * p[2] + p[3]) * u * u);
}

} // namespace

int SplinePath::SegmentCount() const {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

// Segment s runs from point s to s + 1, so it needs points s - 1 to s + 2. Closed with four
// points, index -1 wraps to 3; open with x = 0 and 10 at the start, it mirrors to -10. Needs at
// least two points when open.
void SplinePath::Controls(const Table& table, int segment, Vector3 (&p)[4]) const {
    const auto& w = table.world;
    const int n = static_cast<int>(w.size());
    auto at = [&](int i) -> Vector3 {
        if (table.closed) return w[((i % n) + n) % n];
        if (i < 0) return 2.f * w[0] - w[1];
        if (i >= n) return 2.f * w[n - 1] - w[n - 2];
        return w[i];
    };
    for (int k = 0; k < 4; ++k) p[k] = at(segment - 1 + k);
}

const SplinePath::Table& SplinePath::Current() const {
    const bool samePoints =
        built_ && table_.closed == closed_ && table_.points.size() == points_.size() &&
        std::equal(points_.begin(), points_.end(), table_.points.begin(),
                   [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; });
    // Placed first, so that any move after this read changes the stamp.
    transform().position();
    const uint64_t stamp = transform().placementStamp();
    if (samePoints && table_.stamp == stamp) return table_;
    const Matrix4x4 placement = transform().localToWorldMatrix();
    // Stored even if the matrix proves equal, so the next read can return at the stamp test.
    table_.stamp = stamp;
    if (samePoints && table_.placement == placement) return table_;
    table_.points = points_;
    table_.closed = closed_;
    table_.placement = placement;
    table_.world.clear();
    for (const Vector3& p : points_) table_.world.push_back(placement.MultiplyPoint3x4(p));
    // Starts with a 0, so back() is valid even without segments. Two segments give 1 + 2 * 64 =
    // 129 entries.
    table_.distance.assign(1, 0.f);
    const int segments = SegmentCount();
    for (int s = 0; s < segments; ++s) {
        Vector3 p[4];
        Controls(table_, s, p);
        Vector3 previous = p[1];
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const Vector3 next = CurvePoint(p, static_cast<float>(k) / kSamplesPerSegment);
            table_.distance.push_back(table_.distance.back() + Vector3::Distance(previous, next));
            previous = next;
        }
    }
    built_ = true;
    return table_;
}

float SplinePath::CalculateLength(float from, float to) const {
    return Current().distance.back() * (Mathf::Clamp01(to) - Mathf::Clamp01(from));
}

// Reads table_ directly, so Current must have run first. It finds the last sample j at or before
// the wanted distance and interpolates to the next: j = 96 and u = 0.5 give 96.5 / 64 = 1.508,
// just past the middle of segment 1.
float SplinePath::ParameterAt(float fraction) const {
    const auto& distance = table_.distance;
    const float total = distance.back();
    if (distance.size() < 2) return 0;
    if (total <= 0) return 0;
    const float d = Mathf::Clamp01(fraction) * total;
    const auto above = std::upper_bound(distance.begin(), distance.end(), d);
    if (above == distance.end()) return static_cast<float>(SegmentCount());
    const size_t j = static_cast<size_t>(above - distance.begin()) - 1;
    const float span = distance[j + 1] - distance[j];
    const float u = span > 0 ? (d - distance[j]) / span : 0;
    return (static_cast<float>(j) + u) / kSamplesPerSegment;
}

void SplinePath::Evaluate(float fraction, Vector3& position, Vector3& direction) const {
    const Table& table = Current();
    direction = Vector3::zero();
    if (table.world.empty()) {
        position = transform().position();
        return;
    }
    if (table.world.size() == 1) {
        position = table.world[0];
        return;
    }
    const float parameter = ParameterAt(fraction);
    // At fraction 1 the parameter equals the segment count; the limit keeps it in the last
    // segment, with u = 1.
    const int segment = std::min(static_cast<int>(parameter), SegmentCount() - 1);
    Vector3 p[4];
    Controls(table, segment, p);
    const float u = parameter - static_cast<float>(segment);
    position = CurvePoint(p, u);
    if (table.distance.back() > 0) direction = CurveTangent(p, u).normalized();
}

Vector3 SplinePath::EvaluatePosition(float fraction) const {
    Vector3 position, direction;
    Evaluate(fraction, position, direction);
    return position;
}

Vector3 SplinePath::EvaluateDirection(float fraction) const {
    Vector3 position, direction;
    Evaluate(fraction, position, direction);
    return direction;
}

} // namespace ember
