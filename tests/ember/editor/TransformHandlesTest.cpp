// The handles move, turn and scale an object by as much as the mouse drags them on the screen, along one axis at a
// time and nothing else, and with snapping land on the grid's step, whole steps of degrees and tenths of scale.
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/editor/EditorCamera.h"
#include "ember/editor/TransformHandles.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using ember::TransformHandles;
using Part = TransformHandles::Part;

class TransformHandlesTest : public ::testing::Test {
protected:
    TransformHandlesTest() : object(world.CreateGameObject("Crate")) {
        camera.SetWindow({800.0f, 600.0f}, {{0.0f, 0.0f}, {800.0f, 600.0f}});
        // From behind and above, ten metres off: a metre along x is the handles' own measure at this distance.
        camera.LookAt({0.0f, 0.0f, 0.0f}, 0.0f, 30.0f, 10.0f);
        centre = *camera.ToWindow({0.0f, 0.0f, 0.0f});
        metreRight = *camera.ToWindow({1.0f, 0.0f, 0.0f}) - centre;
    }
    glm::vec2 AlongX(float points) const { return centre + glm::normalize(metreRight) * points; }

    testing_support::TestWorld world;
    ember::GameObject& object;
    ember::EditorCamera camera;
    TransformHandles handles;
    glm::vec2 centre{0.0f};
    glm::vec2 metreRight{0.0f};
};

TEST_F(TransformHandlesTest, TheMouseFindsTheHandleItIsOn) {
    EXPECT_EQ(handles.PartAt(camera, object.transform(), AlongX(50.0f)), Part::X);
    EXPECT_EQ(handles.PartAt(camera, object.transform(), centre + glm::vec2(0.0f, -65.0f)), Part::Y);
    EXPECT_EQ(handles.PartAt(camera, object.transform(), centre + glm::vec2(-60.0f, 40.0f)), Part::None);
    handles.mode = TransformHandles::Mode::Scale;
    EXPECT_EQ(handles.PartAt(camera, object.transform(), centre), Part::All);
}

TEST_F(TransformHandlesTest, AMoveFollowsTheMouseAlongOneAxisAndSnapsToTheGrid) {
    object.transform().SetLocalPosition({0.3f, 0.5f, 2.0f});
    camera.LookAt({0.3f, 0.5f, 2.0f}, 0.0f, 30.0f, 10.0f);
    centre = *camera.ToWindow({0.3f, 0.5f, 2.0f});
    metreRight = *camera.ToWindow({1.3f, 0.5f, 2.0f}) - centre;
    const float metre = glm::length(metreRight);
    handles.Begin(Part::X, camera, object.transform(), AlongX(40.0f));
    handles.Drag(object.transform(), AlongX(40.0f + 1.1f * metre), false);
    EXPECT_NEAR(object.transform().localPosition().x, 1.4f, 1e-3f);
    EXPECT_EQ(object.transform().localPosition().y, 0.5f);
    EXPECT_EQ(object.transform().localPosition().z, 2.0f);
    handles.Drag(object.transform(), AlongX(40.0f + 1.1f * metre), true);
    EXPECT_EQ(object.transform().localPosition().x, 1.5f);
    EXPECT_TRUE(handles.Moved(object.transform()));
    handles.Cancel(object.transform());
    EXPECT_FALSE(handles.Moved(object.transform()));
}

TEST_F(TransformHandlesTest, ATurnGoesRoundAsTheMouseGoesRoundAndSnapsToWholeSteps) {
    handles.mode = TransformHandles::Mode::Rotate;
    // From the right of the object to below it: a quarter turn clockwise on the screen, +x round to -z.
    handles.Begin(Part::Y, camera, object.transform(), centre + glm::vec2(60.0f, 0.0f));
    handles.Drag(object.transform(), centre + glm::vec2(45.0f, 40.0f), true);
    handles.Drag(object.transform(), centre + glm::vec2(3.0f, 60.0f), true);
    const ember::Vector3 turned = object.transform().localEulerAngles();
    EXPECT_NEAR(turned.y, 90.0f, 1e-3f);
    EXPECT_NEAR(turned.x, 0.0f, 1e-3f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-3f);
}

TEST_F(TransformHandlesTest, AScaleGrowsWithTheDragAlongOneAxisOrAll) {
    handles.mode = TransformHandles::Mode::Scale;
    handles.Begin(Part::X, camera, object.transform(), AlongX(60.0f));
    handles.Drag(object.transform(), AlongX(60.0f + TransformHandles::kLength * 0.53f), true);
    EXPECT_NEAR(object.transform().localScale().x, 1.5f, 1e-6f);
    EXPECT_EQ(object.transform().localScale().y, 1.0f);
    handles.End();
    handles.Begin(Part::All, camera, object.transform(), centre);
    handles.Drag(object.transform(), centre + glm::vec2(TransformHandles::kLength, 0.0f), false);
    EXPECT_NEAR(object.transform().localScale().x, 3.0f, 1e-4f);
    EXPECT_NEAR(object.transform().localScale().z, 2.0f, 1e-4f);
}

TEST(EditorCamera, AWindowPointAndItsRayMeetAgain) {
    ember::EditorCamera camera;
    camera.SetWindow({1280.0f, 800.0f}, {{300.0f, 24.0f}, {880.0f, 630.0f}});
    camera.LookAt({2.0f, 0.0f, 8.0f}, -25.0f, 42.0f, 30.0f);
    // What the camera looks at stands in the middle of the view's rectangle, not of the window.
    const glm::vec2 middle = *camera.ToWindow({2.0f, 0.0f, 8.0f});
    EXPECT_NEAR(middle.x, 590.0f, 1e-2f);
    EXPECT_NEAR(middle.y, 327.0f, 1e-2f);
    for (const glm::vec2 point : {glm::vec2(350.0f, 100.0f), glm::vec2(700.0f, 500.0f)}) {
        const ember::Ray ray = camera.RayThrough(point);
        const ember::Vector3 far = ray.GetPoint(25.0f);
        const glm::vec2 back = *camera.ToWindow({far.x, far.y, far.z});
        EXPECT_NEAR(back.x, point.x, 1e-2f);
        EXPECT_NEAR(back.y, point.y, 1e-2f);
    }
}

} // namespace
