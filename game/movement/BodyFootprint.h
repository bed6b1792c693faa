// BodyFootprint: the ground a body covers, a rectangle of `size` (across its x, along its z) around `center` in
// its own space, held to the walkable ground of the navigation mesh. The mesh keeps its agent radius inside the
// ground's edges and off walls, so a point of the outline stands on the ground while the mesh lies within that
// radius of it. The outline is looked at in points at most kSpacing apart, closer than the thinnest wall.
// An empty size covers nothing: the body's centre alone is the mover's business.
#pragma once

#include "ember/math/Quaternion.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/reflect/TypeMacros.h"

class BodyFootprint {
    EMBER_RECORD(BodyFootprint)
public:
    static constexpr float kSpacing = 0.5f;
    // A point this much past the radius still counts as on the ground: the mesh's own edges are that rough.
    static constexpr float kTolerance = 0.02f;
    // The farthest a point may be pushed back in one go: a turn and a step of one physics tick.
    static constexpr float kMaxPush = 0.5f;

    bool Covers() const { return size.x > 0 && size.y > 0; }
    ember::Vector2 Size() const { return size; }

    // Whether the body stands on the ground at this pose.
    bool Fits(ember::Vector3 position, ember::Quaternion rotation) const;
    // Moves `position` the least way that puts the body at this pose on the ground; false, with `position` left
    // anywhere, when no push within kMaxPush does (the ground is too narrow there, or the outline is off the mesh).
    bool Fit(ember::Vector3& position, ember::Quaternion rotation) const;

private:
    // The push that takes every point of the outline back within reach of the mesh; false when a point has no
    // mesh near enough to say which way.
    bool Overreach(ember::Vector3 position, ember::Quaternion rotation, ember::Vector3& push) const;

    ember::Vector2 center;
    ember::Vector2 size;
};
