// TrailRenderer: a glowing band behind a moving object (a bullet's tracer): the places its object passed within the
// last `time` seconds, `width` wide and in `color` at the head, thinning and fading out toward the tail. The
// places are taken when frames are drawn, so headless runs keep none; a trail starts afresh whenever its object is
// enabled, so a pooled bullet never draws a line from where it was last.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"
#include "ember/math/Vector3.h"

#include <vector>

namespace ember {

class TrailRenderer : public Behaviour {
    EMBER_TYPE(TrailRenderer, Behaviour)
public:
    struct Point {
        Vector3 position;
        float time;
    };

    float time() const { return time_; }
    float width() const { return width_; }
    Color color() const { return color_; }
    // Oldest first; the last is where the object was at the latest sample.
    const std::vector<Point>& points() const { return points_; }

    // Adds where the object is now (once it has moved `minVertexDistance` from the last place) and forgets places
    // older than `time`.
    void Sample(float now);
    void Clear() { points_.clear(); }

protected:
    void OnEnable() override { Clear(); }

private:
    float time_ = 0.15f;
    float width_ = 0.15f;
    Color color_ = Color(1.0f, 0.85f, 0.4f, 1.0f);
    float minVertexDistance_ = 0.1f;
    std::vector<Point> points_;
};

} // namespace ember
