/*
 * Maps points between the world and the screen from the camera's Transform, its lens values and
 * the current Screen size. The matrices are built anew on each call, so a moved camera or resized
 * screen counts at once. WorldToScreenPoint goes through view space and projection to pixels;
 * ScreenToWorldPoint undoes those steps, and ScreenPointToRay builds on it.
 */
#include "ember/camera/Camera.h"

#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/core/ProcessState.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace ember {

namespace {
// The screen size is static, so it outlasts any one world. The first function puts the default
// back, the second writes the present size as text, such as "1080 x 1920". The constant exists to
// make the call during static initialization.
const bool registered =
    ProcessState::Register({"screen", [] { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); },
                            [] { return std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()); }});
} // namespace

EMBER_DEFINE_TYPE(Camera)

void Camera::Describe(TypeBuilder<Camera>& type) {
    EMBER_FIELD(type, Editor, fieldOfView_, "degrees the view spans from top to bottom");
    EMBER_FIELD(type, Editor, nearClipPlane_, "metres in front of the camera nearer than which nothing is drawn");
    EMBER_FIELD(type, Editor, farClipPlane_, "metres in front of the camera beyond which nothing is drawn");
}

Camera* Camera::main() {
    // Asked every frame by what follows the view: the list is kept, so that asking allocates nothing.
    thread_local std::vector<Camera*> cameras;
    // Drops the pointers of the previous call, which may be stale by now, but keeps the storage.
    cameras.clear();
    World::Current().ForEachObject([](const GameObject& go) {
        if (go.activeInHierarchy()) go.GetComponents(cameras);
    });
    for (Camera* camera : cameras)
        if (camera->enabled() && camera->CompareTag(kMainCameraTag)) return camera;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // old value stays when this throws.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument("Camera '" + name() + "': field of view must lie in (0, 180) degrees, got " +
                                    std::to_string(degrees));
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // NaN in either plane is refused here as well, and neither plane changes unless both are good.
    if (!(nearPlane > 0.0f && nearPlane < farPlane))
        throw std::invalid_argument("Camera '" + name() + "': clip planes must satisfy 0 < near < far, got " +
                                    std::to_string(nearPlane) + " and " + std::to_string(farPlane));
    nearClipPlane_ = nearPlane;
    farClipPlane_ = farPlane;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
// Divides as floats: 1080 by 1920 gives 0.5625, where integers would give 0. Screen refuses sizes
// that are not positive, so the height is never 0.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale keeps view-space z in world units, which the depth of a screen point relies on.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    const Vector3 ndc = projectionMatrix().MultiplyPoint(view);
    // Moves -1..1 to 0..size: an ndc.x of 0 on a 1080 wide screen is pixel 540. The z is the view
    // depth, not the projected one, so the result can go straight back into ScreenToWorldPoint; it
    // is negative for a point behind the camera.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Matrix4x4 projection = projectionMatrix();
    const float ndcX = screenPoint.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    const float depth = screenPoint.z;
    // Projection multiplies x and y by its diagonal terms and divides by depth; this does the
    // reverse. With a 90 degree field of view the y term is 1, so ndcY 0.5 at depth 10 lies 5
    // units up.
    const Vector3 view{ndcX * depth / projection(0, 0), ndcY * depth / projection(1, 1), depth};
    return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Vector3 onNear = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane_});
    // The direction needs a near plane above 0: at 0 the point would fall on the camera itself.
    return Ray(onNear, onNear - transform().position());
}

} // namespace ember
