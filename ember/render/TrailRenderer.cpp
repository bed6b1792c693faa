/*
 * Keeps a moving object's recent path as timed points: Sample adds or refreshes the newest point,
 * then drops expired ones, while Describe publishes the settings and the limits content must meet.
 */
#include "ember/render/TrailRenderer.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Transform.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(TrailRenderer)

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
    EMBER_FIELD(type, Editor, time_, "seconds a point of the trail lasts");
    EMBER_FIELD(type, Editor, width_, "metres across the trail");
    EMBER_FIELD(type, Editor, color_, "the trail's colour");
    EMBER_FIELD(type, Editor, minVertexDistance_, "metres the object moves before the trail takes a new point");
    type.Method("Clear", &TrailRenderer::Clear);
    ContentRules::Add(type, [](const TrailRenderer& trail, RuleReport& report) {
        // Written as a negated comparison so that NaN fails the rule too.
        if (!(trail.time_ > 0.0f)) report.Fail("time", "must be above 0");
        if (!(trail.width_ > 0.0f)) report.Fail("width", "must be above 0");
        if (!(trail.minVertexDistance_ >= 0.0f)) report.Fail("minVertexDistance", "must be 0 or more");
    });
}

void TrailRenderer::Sample(float now) {
    const Vector3 here = transform().position();
    // Distance runs from the last kept point, so slow movement adds up: at 0.04 a sample and a
    // minimum of 0.1, the third sample takes a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
    else
        points_.back().time = now;
    // While `now` does not go back, times rise along the list, so the first live point ends the
    // expired run.
    const auto alive =
        std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time <= time_; });
    points_.erase(points_.begin(), alive);
}

} // namespace ember
