// TransformHandles: the handles drawn on the selected object to move, turn or scale it with the mouse. Moving and
// turning go along the axes of the object's parent, so a drag changes one number of its local position, or turns it
// about one axis; scaling goes along the object's own axes, or all three together from the centre. The handles keep
// their size on the screen however far the camera stands, and an axis toward the camera looks shorter. With snapping, a move lands on the grid's step, a turn on
// whole steps of degrees and a scale on steps of a tenth.
#pragma once

#include "ember/editor/EditorCamera.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

struct ImDrawList;

namespace ember {

class Transform;

class TransformHandles {
public:
    enum class Mode { Move, Rotate, Scale };
    // An axis of the handles (x, y, z), or all three at once (the centre of the scale handles).
    enum class Part { None, X, Y, Z, All };

    static constexpr float kLength = 90.0f; // window points from the object to a handle's end
    static constexpr float kGrab = 8.0f;    // how near the mouse must come to a handle to take it

    Mode mode = Mode::Move;
    float gridStep = 0.5f;  // metres
    float turnStep = 15.0f; // degrees
    float scaleStep = 0.1f;

    // The handle under the mouse, if any.
    Part PartAt(const EditorCamera& camera, const Transform& target, glm::vec2 mouse) const;
    void Begin(Part part, const EditorCamera& camera, const Transform& target, glm::vec2 mouse);
    // Places the target as the drag so far says, from where it stood when the drag began.
    void Drag(Transform& target, glm::vec2 mouse, bool snap);
    void End() { part_ = Part::None; }
    // Whether the target stands otherwise than when the drag began.
    bool Moved(const Transform& target) const;
    bool dragging() const { return part_ != Part::None; }
    // Puts the target back where the drag began.
    void Cancel(Transform& target) const;

    void Draw(ImDrawList& draw, const EditorCamera& camera, const Transform& target, Part hovered) const;

private:
    // The handles as the window shows them: where the object stands, and for each axis its world direction, its
    // direction on the screen and how many window points a metre along it covers (0: it points at the camera).
    struct Axes {
        glm::vec2 origin{0.0f};
        std::array<glm::vec3, 3> world{};
        std::array<glm::vec2, 3> screen{};
        std::array<float, 3> perMetre{};
        std::array<float, 3> length{}; // window points to the handle's end: shorter as it points at the camera
        float ring = 1.0f;             // the turning rings' radius in metres
    };
    bool AxesOf(const EditorCamera& camera, const Transform& target, Axes& axes) const;
    // The turning ring of an axis, as window points round it.
    std::array<glm::vec2, 49> Ring(const EditorCamera& camera, const Axes& axes, const Transform& target, int axis) const;

    Part part_ = Part::None;
    Axes start_;
    glm::vec2 from_{0.0f};
    float turned_ = 0.0f;    // radians turned on the screen so far
    float lastAngle_ = 0.0f; // the mouse's angle round the object at the last drag
    float turnSign_ = 1.0f;  // whether a turn on the screen counts with or against the axis
    Vector3 startPosition_;
    Quaternion startRotation_;
    Vector3 startScale_;
    Vector3 parentScale_;
};

} // namespace ember
