// SplinePath: a smooth curve through control points (Catmull-Rom, local to the path's object; open ends
// mirror their neighbours, a closed path wraps). Positions along it are fractions of its world length, 0 at the
// first point and 1 at the last (or back at the first, when closed). Arc lengths come from a table of samples
// rebuilt whenever the points or the object's placement change.
#pragma once

#include "ember/core/Component.h"
#include "ember/math/Matrix4x4.h"
#include "ember/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace ember {

class SplinePath : public Component {
    EMBER_TYPE(SplinePath, Component)
public:
    const std::vector<Vector3>& points() const { return points_; }
    void SetPoints(std::vector<Vector3> points) { points_ = std::move(points); }
    bool closed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }

    // World length between two fractions (each clamped to 0..1); negative when `to` comes before `from`.
    float CalculateLength(float from = 0, float to = 1) const;
    Vector3 EvaluatePosition(float fraction) const;
    // Unit tangent in world space, pointing towards higher fractions; zero on a path without length.
    Vector3 EvaluateDirection(float fraction) const;
    // Both at once, for a follower that stands on the path and faces along it.
    void Evaluate(float fraction, Vector3& position, Vector3& direction) const;

private:
    static constexpr int kSamplesPerSegment = 64;

    struct Table {
        std::vector<Vector3> points; // points_ at the time of the table
        bool closed = false;
        Matrix4x4 placement;
        uint64_t stamp = 0;          // the object's placement stamp when `placement` was last found unchanged
        std::vector<Vector3> world;  // control points in world space
        std::vector<float> distance; // arc length at each sample, kSamplesPerSegment per segment
    };

    const Table& Current() const;
    int SegmentCount() const;
    // Curve parameter (segment index plus 0..1) at a fraction of the length.
    float ParameterAt(float fraction) const;
    void Controls(const Table& table, int segment, Vector3 (&p)[4]) const;

    std::vector<Vector3> points_;
    bool closed_ = false;
    mutable Table table_;
    mutable bool built_ = false;
};

} // namespace ember
