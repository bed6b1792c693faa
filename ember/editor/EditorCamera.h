// EditorCamera: the editor's free camera. It orbits a point of interest (yaw and pitch in degrees, at a distance),
// pans it across the view and zooms toward it, and draws into one rectangle of the window (the space the panels
// leave), so that rectangle's centre is the view's. Window points have their origin at the top left, y down, as
// the mouse reports them; world space is the engine's (left-handed, y up).
#pragma once

#include "ember/math/Bounds.h"
#include "ember/math/Ray.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace ember {

class EditorCamera {
public:
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{1.0f};
        bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    };

    static constexpr float kFieldOfView = 50.0f; // degrees, vertical
    static constexpr float kNear = 0.1f;
    static constexpr float kFar = 500.0f;

    // The window's size and the part of it the view draws into, in window points.
    void SetWindow(glm::vec2 size, Rect view);
    const Rect& view() const { return view_; }

    // Mouse movement in window points turns, slides or (wheel notches) brings the camera closer.
    void Orbit(glm::vec2 delta);
    void Pan(glm::vec2 delta);
    void Zoom(float notches);
    // Looks at the box from the front and above, near enough that it fills most of the view.
    void Frame(const Bounds& box);
    void LookAt(glm::vec3 target, float yaw, float pitch, float distance);

    glm::vec3 eye() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;

    // Where a point of the world shows in the window; nothing when it lies behind the camera.
    std::optional<glm::vec2> ToWindow(glm::vec3 world) const;
    // The ray from the eye through a point of the window.
    Ray RayThrough(glm::vec2 point) const;

private:
    glm::vec2 window_{1.0f};
    Rect view_;
    glm::vec3 target_{0.0f};
    float yaw_ = 0.0f;
    float pitch_ = 40.0f;
    float distance_ = 20.0f;
};

} // namespace ember
