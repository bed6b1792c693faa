/*
 * Projects an object's axes into the window and from that picks, drags and draws its handles.
 * AxesOf does the projection for the hit test, the drawing and the start of a drag, so what is
 * drawn matches what can be taken. Begin stores that projection and the target's local transform.
 * Drag works from this stored start, not from the target's current state, so repeated calls do not
 * add up snapping. Moved and Cancel use the same start and need a Begin first.
 */
#include "ember/editor/TransformHandles.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// Past this share of a sideways metre on the screen, an axis points too nearly at the camera to be dragged along.
constexpr float kEdgeOn = 0.15f;
constexpr float kCentre = 9.0f; // half the side of the scale handles' centre square

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToVector(glm::vec3 v) { return {v.x, v.y, v.z}; }

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::dot(ab, ab) > 0.0f ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Brings an angle difference into -pi to pi, the shorter way round: a mouse crossing from 179 to
// -179 degrees gives -358, which becomes 2.
float Wrapped(float radians) {
    while (radians > glm::pi<float>()) radians -= glm::two_pi<float>();
    while (radians < -glm::pi<float>()) radians += glm::two_pi<float>();
    return radians;
}

float AngleRound(glm::vec2 point, glm::vec2 centre) { return std::atan2(point.y - centre.y, point.x - centre.x); }

// Rounds to the nearest multiple: 1.3 with a step of 0.5 gives 1.5. A step of zero or less leaves
// the value alone.
float Snapped(float value, float step) { return step > 0.0f ? std::round(value / step) * step : value; }

ImU32 AxisColour(int axis, bool lit) {
    if (lit) return IM_COL32(255, 214, 64, 255);
    static constexpr ImU32 kColours[3] = {IM_COL32(232, 76, 72, 255), IM_COL32(112, 204, 84, 255),
                                          IM_COL32(72, 140, 240, 255)};
    return kColours[axis];
}

} // namespace

// False when the object or the sideways probe has no window position; callers then neither draw,
// pick nor start a drag.
bool TransformHandles::AxesOf(const EditorCamera& camera, const Transform& target, Axes& axes) const {
    const glm::vec3 origin = ToGlm(target.position());
    const auto centre = camera.ToWindow(origin);
    if (!centre) return false;
    axes.origin = *centre;
    Quaternion frame = Quaternion::identity();
    if (mode == Mode::Scale)
        frame = target.rotation();
    else if (const Transform* parent = target.parent())
        frame = parent->rotation();
    // The probe grows with the distance, so it covers a similar stretch of window near and far: 2
    // metres at a distance of 20, never under 0.1.
    const float reach = 0.1f * std::max(glm::length(camera.eye() - origin), 1.0f);
    const glm::mat4 view = camera.View();
    // The first row of the view matrix is the camera's right in world space, the unshortened
    // measure for the axes.
    const glm::vec3 sideways = glm::normalize(glm::vec3(view[0][0], view[1][0], view[2][0]));
    const auto side = camera.ToWindow(origin + sideways * reach);
    if (!side) return false;
    const float sidewaysPerMetre = glm::length(*side - *centre) / reach;
    if (sidewaysPerMetre <= 0.0f) return false;
    for (int i = 0; i < 3; ++i) {
        axes.world[i] = ToGlm(frame * (i == 0 ? Vector3::right() : i == 1 ? Vector3::up() : Vector3::forward()));
        axes.perMetre[i] = 0.0f;
        const auto end = camera.ToWindow(origin + axes.world[i] * reach);
        if (!end) continue;
        const glm::vec2 along = *end - *centre;
        const float perMetre = glm::length(along) / reach;
        // With 60 points per sideways metre, an axis under 9 points per metre keeps perMetre at 0,
        // which marks it as having no straight handle.
        if (perMetre < kEdgeOn * sidewaysPerMetre) continue;
        axes.perMetre[i] = perMetre;
        axes.screen[i] = along / glm::length(along);
        // An axis at 30 points per metre against 60 sideways gets half of kLength, 45 points.
        axes.length[i] = kLength * std::min(1.0f, perMetre / sidewaysPerMetre);
    }
    axes.ring = 0.8f * kLength / sidewaysPerMetre;
    return true;
}

// The two other axes span the circle. The last of the 49 points closes the ring, giving 48
// segments of 7.5 degrees. A point with no window position falls back to the object's origin.
std::array<glm::vec2, 49> TransformHandles::Ring(const EditorCamera& camera, const Axes& axes,
                                                 const Transform& target, int axis) const {
    std::array<glm::vec2, 49> points{};
    const glm::vec3 origin = ToGlm(target.position());
    const glm::vec3 a = axes.world[(axis + 1) % 3];
    const glm::vec3 b = axes.world[(axis + 2) % 3];
    for (std::size_t k = 0; k < points.size(); ++k) {
        const float t = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(points.size() - 1);
        points[k] = camera.ToWindow(origin + (a * std::cos(t) + b * std::sin(t)) * axes.ring).value_or(axes.origin);
    }
    return points;
}

TransformHandles::Part TransformHandles::PartAt(const EditorCamera& camera, const Transform& target,
                                                glm::vec2 mouse) const {
    Axes axes;
    if (!AxesOf(camera, target, axes)) return Part::None;
    // The centre is tested first because the axis handles start there and would otherwise take the
    // grab.
    if (mode == Mode::Scale && std::max(std::abs(mouse.x - axes.origin.x), std::abs(mouse.y - axes.origin.y)) <= kCentre)
        return Part::All;
    Part nearest = Part::None;
    float best = kGrab;
    for (int i = 0; i < 3; ++i) {
        float distance = best;
        if (mode == Mode::Rotate) {
            const auto ring = Ring(camera, axes, target, i);
            for (std::size_t k = 1; k < ring.size(); ++k)
                distance = std::min(distance, DistanceToSegment(mouse, ring[k - 1], ring[k]));
        } else if (axes.perMetre[i] > 0.0f) {
            distance = DistanceToSegment(mouse, axes.origin, axes.origin + axes.screen[i] * axes.length[i]);
        }
        if (distance < best) {
            best = distance;
            nearest = static_cast<Part>(i + 1);
        }
    }
    return nearest;
}

void TransformHandles::Begin(Part part, const EditorCamera& camera, const Transform& target, glm::vec2 mouse) {
    if (part == Part::None || !AxesOf(camera, target, start_)) return;
    part_ = part;
    from_ = mouse;
    startPosition_ = target.localPosition();
    startRotation_ = target.localRotation();
    startScale_ = target.localScale();
    parentScale_ = target.parent() ? target.parent()->lossyScale() : Vector3::one();
    turned_ = 0.0f;
    lastAngle_ = AngleRound(mouse, start_.origin);
    // All has no single axis; its index would be 3, past the end of world.
    if (part == Part::All) return;
    // Which way a turn about this axis goes round on the screen, seen from where the camera stands.
    const int axis = static_cast<int>(part) - 1;
    const glm::vec3 origin = ToGlm(target.position());
    const glm::vec3 arm = start_.world[(axis + 1) % 3] * start_.ring;
    // A trial turn of 10 degrees shows whether a positive turn raises or lowers the window angle.
    // The sign stays 1 when either point has no window position.
    const glm::vec3 turnedArm =
        ToGlm(Quaternion::AngleAxis(10.0f, ToVector(start_.world[axis])) * ToVector(arm));
    const auto a = camera.ToWindow(origin + arm), b = camera.ToWindow(origin + turnedArm);
    turnSign_ = a && b && Wrapped(AngleRound(*b, start_.origin) - AngleRound(*a, start_.origin)) < 0.0f ? -1.0f : 1.0f;
}

// Needs the mode that Begin saw, since the stored axes are the parent's for moving and turning but
// the object's own for scaling.
void TransformHandles::Drag(Transform& target, glm::vec2 mouse, bool snap) {
    if (part_ == Part::None) return;
    const glm::vec2 moved = mouse - from_;
    const int axis = static_cast<int>(part_) - 1;
    switch (mode) {
    case Mode::Move: {
        if (part_ == Part::All || start_.perMetre[axis] <= 0.0f) return;
        Vector3 position = startPosition_;
        float& value = position[axis];
        // Only travel along the axis counts: 120 points at 60 per metre is 2 metres, or 1 local
        // unit under a parent scaled by 2.
        value += glm::dot(moved, start_.screen[axis]) / start_.perMetre[axis] / parentScale_[axis];
        // The coordinate is snapped, not the travel: 0.3 moved by 0.9 lands on 1.0 with a step of
        // 0.5.
        if (snap) value = Snapped(value, gridStep);
        target.SetLocalPosition(position);
        return;
    }
    case Mode::Rotate: {
        if (part_ == Part::All) return;
        const float angle = AngleRound(mouse, start_.origin);
        // Summing small steps lets a drag go round several times, as long as the mouse turns less
        // than half a circle between calls.
        turned_ += Wrapped(angle - lastAngle_);
        lastAngle_ = angle;
        float degrees = turned_ * Mathf::Rad2Deg * turnSign_;
        // Snaps the turn since the start; turned_ keeps the exact sum, so slow drags still reach
        // the next step.
        if (snap) degrees = Snapped(degrees, turnStep);
        const Vector3 about = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
        target.SetLocalRotation(Quaternion::AngleAxis(degrees, about) * startRotation_);
        return;
    }
    case Mode::Scale: {
        Vector3 scale = startScale_;
        const float along = part_ == Part::All ? moved.x - moved.y : glm::dot(moved, start_.screen[axis]);
        // 45 points outward gives 1.5; the floor of 0.01 keeps a long inward drag from reaching
        // zero or mirroring the object.
        const float factor = std::max(0.01f, 1.0f + along / kLength);
        for (int i = 0; i < 3; ++i) {
            if (part_ != Part::All && i != axis) continue;
            float& value = scale[i];
            value *= factor;
            // Rounding could give 0, as 0.02 does with a step of 0.1, so one step is the least.
            if (snap) value = std::max(scaleStep, Snapped(value, scaleStep));
        }
        target.SetLocalScale(scale);
        return;
    }
    }
}

// Compares exactly, so the smallest change counts, and so does the same rotation written with all
// signs flipped.
bool TransformHandles::Moved(const Transform& target) const {
    const Vector3 p = target.localPosition(), s = target.localScale();
    const Quaternion r = target.localRotation();
    return p.x != startPosition_.x || p.y != startPosition_.y || p.z != startPosition_.z || s.x != startScale_.x ||
           s.y != startScale_.y || s.z != startScale_.z || r.x != startRotation_.x || r.y != startRotation_.y ||
           r.z != startRotation_.z || r.w != startRotation_.w;
}

// Leaves part_ set: without End, the next Drag would move the target again.
void TransformHandles::Cancel(Transform& target) const {
    target.SetLocalPosition(startPosition_);
    target.SetLocalRotation(startRotation_);
    target.SetLocalScale(startScale_);
}

void TransformHandles::Draw(ImDrawList& draw, const EditorCamera& camera, const Transform& target,
                            Part hovered) const {
    Axes axes;
    if (!AxesOf(camera, target, axes)) return;
    // During a drag the taken handle stays lit, even when the mouse is over another.
    const Part lit = part_ != Part::None ? part_ : hovered;
    const ImVec2 o{axes.origin.x, axes.origin.y};
    for (int i = 0; i < 3; ++i) {
        const ImU32 colour = AxisColour(i, lit == static_cast<Part>(i + 1));
        if (mode == Mode::Rotate) {
            const auto ring = Ring(camera, axes, target, i);
            for (std::size_t k = 1; k < ring.size(); ++k)
                draw.AddLine({ring[k - 1].x, ring[k - 1].y}, {ring[k].x, ring[k].y}, colour, 2.5f);
            continue;
        }
        if (axes.perMetre[i] <= 0.0f) continue;
        const glm::vec2 dir = axes.screen[i];
        const glm::vec2 tip = axes.origin + dir * axes.length[i];
        draw.AddLine(o, {tip.x, tip.y}, colour, 3.0f);
        if (mode == Mode::Move) {
            const glm::vec2 side{-dir.y, dir.x};
            const glm::vec2 back = tip - dir * 14.0f;
            draw.AddTriangleFilled({tip.x + dir.x * 4.0f, tip.y + dir.y * 4.0f},
                                   {back.x + side.x * 6.0f, back.y + side.y * 6.0f},
                                   {back.x - side.x * 6.0f, back.y - side.y * 6.0f}, colour);
        } else {
            draw.AddRectFilled({tip.x - 5.0f, tip.y - 5.0f}, {tip.x + 5.0f, tip.y + 5.0f}, colour);
        }
    }
    if (mode == Mode::Scale) {
        const ImU32 centre = lit == Part::All ? AxisColour(0, true) : IM_COL32(235, 235, 235, 255);
        draw.AddRectFilled({o.x - kCentre + 2.0f, o.y - kCentre + 2.0f}, {o.x + kCentre - 2.0f, o.y + kCentre - 2.0f},
                           centre);
    } else {
        draw.AddCircleFilled(o, 4.0f, IM_COL32(235, 235, 235, 255));
    }
}

} // namespace ember
