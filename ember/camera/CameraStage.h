// CameraStage: the steps of a virtual camera's computation each frame, in order; extensions hear each one.
#pragma once

namespace ember {

enum class CameraStage {
    Body,     // places the camera
    Aim,      // turns it
    Noise,    // shakes it
    Finalize, // last word before the brain reads the state
};

} // namespace ember
