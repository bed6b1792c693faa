// Camera: renders the scene from its Transform, looking down its +z (left-handed, y up) with a vertical field of
// view over the whole screen. Projection between world and screen needs no window, so headless runs aim and
// pick the same way. Screen points are pixels, origin bottom-left, y up; a screen point's z is the depth in
// world units along the camera's forward.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Matrix4x4.h"
#include "ember/math/Ray.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"

namespace ember {

class Camera : public Behaviour {
    EMBER_TYPE(Camera, Behaviour)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    float fieldOfView() const { return fieldOfView_; }
    // Throws std::invalid_argument outside (0, 180) degrees.
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return nearClipPlane_; }
    float farClipPlane() const { return farClipPlane_; }
    // Throws std::invalid_argument unless 0 < near < far.
    void SetClipPlanes(float nearPlane, float farPlane);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 projectionMatrix() const;
    // World to view space: the camera at the origin looking down +z; scale plays no part.
    Matrix4x4 worldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    // The screen point's z is the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;

private:
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
};

} // namespace ember
