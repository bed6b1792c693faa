// CameraState: what a virtual camera computed for the frame and what the brain copies onto the real camera.
#pragma once

#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"

namespace ember {

struct CameraState {
    Vector3 rawPosition;
    Quaternion rawOrientation = Quaternion::identity();
    float fieldOfView = 60.0f;
};

} // namespace ember
