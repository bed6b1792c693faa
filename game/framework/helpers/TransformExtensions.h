// TransformExtensions: puts a scene object's placement back to neutral in one call; scale is never touched.
#pragma once

namespace ember {
class Transform;
}

class TransformExtensions {
public:
    TransformExtensions() = delete;
    // World position at the origin, then world rotation identity (a child lands at the world origin).
    static void ResetTransform(ember::Transform& transform);
    // Local position and rotation zero, relative to the parent.
    static void ResetLocalTransform(ember::Transform& transform);
};
