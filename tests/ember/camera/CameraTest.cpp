// Projection between world and screen without a window: round trips both ways, the view centre, rays through
// screen points, the main camera by tag, and refused lens settings.
#include "ember/camera/Camera.h"
#include "ember/camera/Screen.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ember {
namespace {

// Comparing by component lets a failure name the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    // The pose is both moved and turned, so the round trips cover translation and rotation
    // together. The view-centre test resets it to get round numbers.
    void SetUp() override {
        camera.gameObject().SetTag(Camera::kMainCameraTag);
        camera.transform().SetPositionAndRotation({2, 10, -8}, Quaternion::Euler(35, 20, 0));
    }

    testing_support::TestWorld world;
    Camera& camera = world.CreateGameObject("Main Camera").AddComponent<Camera>();
};

TEST_F(CameraTest, WorldPointsRoundTripThroughTheScreen) {
    const Vector3 points[] = {{0, 0, 0}, {5, 1, 3}, {-4, 2, 20}, {2, 10, 50}};
    for (const Vector3& p : points) {
        // The z of the screen point is the depth, and the way back needs it to pick one point out
        // of all those along the same line of sight.
        const Vector3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorld) {
    Screen::SetResolution(720, 1280);
    // The points take in the corner pixels (0, 0) and (719, 1279) of the portrait screen, at
    // depths from 0.5 to 100.
    const Vector3 points[] = {{360, 640, 10}, {0, 0, 1}, {719, 1279, 100}, {100, 900, 0.5f}};
    for (const Vector3& s : points) ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(s)), s, 2e-3f);
}

TEST_F(CameraTest, TheViewCentreIsStraightAheadAndTheTopEdgeAtHalfTheFieldOfView) {
    camera.transform().SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // The centre (540, 960) and the top edge at 1920 rest on a 1080 by 1920 screen.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
    // +x is right and +y up on the screen (left-handed view down +z).
    const Vector3 topEdge = camera.WorldToScreenPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10});
    // At depth 10, half of a 60-degree vertical field reaches 10 * tan(30°), about 5.77, above the
    // axis, which lands 960 pixels above the centre.
    EXPECT_NEAR(topEdge.y, 1920.0f, 1e-2f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 540.0f);
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughWhatIsDrawnThere) {
    const Vector3 target{3, 0.5f, 12};
    const Vector3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // This is the distance to the point of the ray nearest the target. That point equals the
    // target only if the ray really passes through it and its direction has length one.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
    // The ray starts on the near clip plane, not at the camera's position.
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane(), 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTagged) {
    Camera& untagged = world.CreateGameObject("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &camera);
    // With the tagged camera disabled the result is null: an enabled camera without the tag is no
    // fallback.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    untagged.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), &untagged);
}

TEST_F(CameraTest, LensSettingsOutsideTheirRangeAreRefused) {
    // Both ends of the range are excluded for the field of view. For the clip planes, near must be
    // above zero and below far.
    EXPECT_THROW(camera.SetFieldOfView(0), std::invalid_argument);
    EXPECT_THROW(camera.SetFieldOfView(180), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(1, 1), std::invalid_argument);
    EXPECT_THROW(camera.SetClipPlanes(0, 10), std::invalid_argument);
    EXPECT_THROW(Screen::SetResolution(0, 100), std::invalid_argument);
}

} // namespace
} // namespace ember
