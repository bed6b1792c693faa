/*
 * Holds a target point, two angles and a distance, and derives the eye and both matrices from them
 * on each call. Mouse input changes those few values within their limits. The projection also
 * places the image in the view's part of the window, so ToWindow and RayThrough work in
 * whole-window points and undo each other through the same matrices. SetWindow has to be given the
 * current sizes before panning, framing or projecting.
 */
#include "ember/editor/EditorCamera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

constexpr float kTurnPerPoint = 0.3f;    // degrees of orbit per window point dragged
// One notch takes a distance of 20 to 17; a notch the other way takes it to about 23.5.
constexpr float kZoomPerNotch = 0.85f;   // distance kept per wheel notch
constexpr float kPitchLimit = 89.0f;     // short of straight up or down, where the view would flip
constexpr float kClosest = 0.5f;
constexpr float kFarthest = 300.0f;

// Unit direction of view. Yaw 0 looks along +z and yaw 90 along +x; a positive pitch looks down.
glm::vec3 Forward(float yaw, float pitch) {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

} // namespace

void EditorCamera::SetWindow(glm::vec2 size, Rect view) {
    // Sizes are kept to at least one point, because they are divided by later, even while the
    // window is minimised.
    window_ = glm::max(size, glm::vec2(1.0f));
    view_ = view;
    view_.max = glm::max(view_.max, view_.min + glm::vec2(1.0f));
}

glm::vec3 EditorCamera::eye() const { return target_ - Forward(yaw_, pitch_) * distance_; }

void EditorCamera::Orbit(glm::vec2 delta) {
    // Yaw wraps to stay small: 350 plus a drag of 100 points gives 380, which becomes 20. Negative
    // angles keep their sign.
    yaw_ = std::fmod(yaw_ + delta.x * kTurnPerPoint, 360.0f);
    pitch_ = std::clamp(pitch_ + delta.y * kTurnPerPoint, -kPitchLimit, kPitchLimit);
}

void EditorCamera::Pan(glm::vec2 delta) {
    const glm::vec3 forward = Forward(yaw_, pitch_);
    // The pitch limit keeps forward from lining up with the vertical, where this cross product
    // would vanish.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    // World units per window point at the point of interest, so what is under the mouse follows it there.
    const float perPoint =
        2.0f * distance_ * std::tan(glm::radians(kFieldOfView) * 0.5f) / (view_.max.y - view_.min.y);
    // The target moves against a sideways drag, and up for a downward one as window y grows
    // downward, so the scene follows the mouse.
    target_ += (-right * delta.x + up * delta.y) * perPoint;
}

void EditorCamera::Zoom(float notches) {
    distance_ = std::clamp(distance_ * std::pow(kZoomPerNotch, notches), kClosest, kFarthest);
}

void EditorCamera::Frame(const Bounds& box) {
    const glm::vec3 center{box.center.x, box.center.y, box.center.z};
    // The box is treated as a sphere around its centre, with a minimum radius so that an empty box
    // does not bring the camera right up to it.
    const float radius = std::max(box.extents.magnitude(), 0.5f);
    const glm::vec2 size = view_.max - view_.min;
    // The narrower side of the view decides how far back the whole box fits.
    const float halfFov = std::atan(std::tan(glm::radians(kFieldOfView) * 0.5f) * std::min(1.0f, size.x / size.y));
    // Dividing by the sine puts the sphere against the edges of the view: radius 2 at a half angle
    // of 25 degrees gives about 4.7. The current yaw and pitch are kept.
    LookAt(center, yaw_, pitch_, std::clamp(radius / std::sin(halfFov), kClosest, kFarthest));
}

void EditorCamera::LookAt(glm::vec3 target, float yaw, float pitch, float distance) {
    target_ = target;
    yaw_ = yaw;
    pitch_ = std::clamp(pitch, -kPitchLimit, kPitchLimit);
    distance_ = std::clamp(distance, kClosest, kFarthest);
}

glm::mat4 EditorCamera::View() const { return glm::lookAtLH(eye(), target_, glm::vec3(0.0f, 1.0f, 0.0f)); }

glm::mat4 EditorCamera::Projection() const {
    const glm::vec2 size = view_.max - view_.min;
    const glm::mat4 lens = glm::perspectiveLH_NO(glm::radians(kFieldOfView), size.x / size.y, kNear, kFar);
    // The lens fills the whole window; squeezed and moved, it fills the view's rectangle alone.
    const glm::vec2 centre = (view_.min + view_.max) * 0.5f;
    // In a window 1000 wide with a view from 200 to 1000, the centre 600 gives a shift of 0.2 and
    // the scale is 0.8, so the image spans -0.6 to 1.
    const glm::vec2 shift{2.0f * centre.x / window_.x - 1.0f, 1.0f - 2.0f * centre.y / window_.y};
    glm::mat4 place(1.0f);
    place[0][0] = size.x / window_.x;
    place[1][1] = size.y / window_.y;
    // The shift sits in the fourth column, where it is multiplied by w and so survives the
    // perspective divide.
    place[3][0] = shift.x;
    place[3][1] = shift.y;
    return place * lens;
}

std::optional<glm::vec2> EditorCamera::ToWindow(glm::vec3 world) const {
    const glm::vec4 clip = Projection() * View() * glm::vec4(world, 1.0f);
    // Here w is the depth in front of the eye; testing it first avoids dividing by zero or
    // mirroring points from behind.
    if (clip.w < kNear) return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2{(ndc.x + 1.0f) * 0.5f * window_.x, (1.0f - ndc.y) * 0.5f * window_.y};
}

Ray EditorCamera::RayThrough(glm::vec2 point) const {
    const glm::mat4 back = glm::inverse(Projection() * View());
    const glm::vec2 ndc{2.0f * point.x / window_.x - 1.0f, 1.0f - 2.0f * point.y / window_.y};
    // Depth runs from -1 to 1 in this projection, so these are the point's ends on the near and
    // far planes.
    glm::vec4 nearPoint = back * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = back * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 to = glm::vec3(farPoint) / farPoint.w;
    // The ray starts on the near plane, and its direction is passed without being normalised.
    return Ray({from.x, from.y, from.z}, {to.x - from.x, to.y - from.y, to.z - from.z});
}

} // namespace ember
