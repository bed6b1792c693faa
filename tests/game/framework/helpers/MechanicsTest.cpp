// Ray picking from the main camera: under the pointer or towards a target, nearest or every hit, with tag
// and layer filters; the nearest query never looks past a hit with another tag, nothing beyond 100 units is
// found, and an empty result is an empty list.
#include "game/framework/helpers/Mechanics.h"

#include "support/Fields.h"

#include "ember/camera/Camera.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/PhysicsSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Marker component without fields. The queries are templates over a component type, and this is
// the type the tests ask for.
class Pickable : public ember::Behaviour {
    EMBER_TYPE(Pickable, ember::Behaviour)
};
EMBER_DEFINE_TYPE(Pickable)
void Pickable::Describe(ember::TypeBuilder<Pickable>&) {}

class MechanicsTest : public ::testing::Test {
protected:
    // The tag and the Camera component together make this object the main camera that the queries
    // look up. One frame is stepped after the pointer is placed, so the test bodies start with the
    // scripted input already processed.
    MechanicsTest() {
        ember::GameObject& eye = ember::GameObject::Create("eye");
        eye.SetTag(ember::Camera::kMainCameraTag);
        camera = &eye.AddComponent<ember::Camera>();
        // The pointer at the centre of the screen: the touch ray runs along +z from the origin.
        ember::Input::UseSource<ember::ScriptedInput>().MoveMouse({540, 960});
        world.Step(1.0 / 60);
    }
    // Layer names live in static settings rather than in the world, so the name given to layer 8
    // in one test would otherwise carry over into the next.
    ~MechanicsTest() override { ember::PhysicsSettings::ResetToDefaults(); }

    // Creates a box one unit wide centred on the given point, so its near face lies half a unit
    // closer: a box at z = 5 is first hit at 4.5. Passing false for pickable leaves a collider
    // that stops the ray but carries no component to find.
    ember::GameObject& Box(const char* name, ember::Vector3 at, const char* tag = "Untagged", bool pickable = true) {
        ember::GameObject& go = ember::GameObject::Create(name);
        go.transform().SetPosition(at);
        go.SetTag(tag);
        go.AddComponent<ember::BoxCollider>();
        if (pickable) go.AddComponent<Pickable>();
        return go;
    }

    // Sorted by name, so the all-hits checks don't depend on the order in which the hits come
    // back.
    static std::vector<std::string> Names(const std::vector<Pickable*>& found) {
        std::vector<std::string> names;
        for (const Pickable* p : found) names.push_back(p->gameObject().name());
        std::sort(names.begin(), names.end());
        return names;
    }

    // As a member, the world is built before the constructor body runs, so it already exists when
    // the camera object is created there.
    testing_support::TestWorld world;
    ember::Camera* camera = nullptr;
};

TEST_F(MechanicsTest, TheTouchRayFindsTheNearestObjectUnderThePointer) {
    Box("near", {0, 0, 5});
    Box("far", {0, 0, 9});
    // Spans x from 3.5 to 4.5, so the ray along x = 0 misses it and neither query may list it.
    Box("aside", {4, 0, 5});
    Pickable* found = Mechanics::GetObjectWithTouchRay<Pickable>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "near");
    EXPECT_EQ(Names(Mechanics::GetObjectsWithTouchRay<Pickable>()), (std::vector<std::string>{"far", "near"}));
}

TEST_F(MechanicsTest, AnotherTagInFrontHidesTheMatchFromTheNearestQueryButNotFromTheAllHitsQuery) {
    Box("wall", {0, 0, 5}, "Wall");
    Box("enemy", {0, 0, 9}, "Enemy");
    // The wall's face at 4.5 is the nearest hit and has the wrong tag, so the query ends with null
    // instead of going on to the enemy at 8.5. The all-hits query checks the tag of each hit and
    // still lists the enemy.
    EXPECT_EQ(Mechanics::GetObjectWithTouchRay<Pickable>("Enemy"), nullptr);
    EXPECT_EQ(Names(Mechanics::GetObjectsWithTouchRay<Pickable>("Enemy")), (std::vector<std::string>{"enemy"}));
    ASSERT_NE(Mechanics::GetObjectWithTouchRay<Pickable>("Wall"), nullptr);

    // The layer needs its name before GetMask can turn "Enemy" into bit 8. The wall stays on its
    // default layer, so the masked ray passes through it and the enemy becomes the nearest hit.
    ember::PhysicsSettings::SetLayerName(8, "Enemy");
    for (ember::GameObject* go : world.RootObjects())
        if (go->name() == "enemy") go->SetLayer(8);
    const ember::LayerMask enemies = ember::LayerMask::GetMask({"Enemy"});
    Pickable* found = Mechanics::GetObjectWithTouchRay<Pickable>("Enemy", enemies);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().name(), "enemy");
    EXPECT_EQ(Names(Mechanics::GetObjectsWithTouchRay<Pickable>("Enemy", enemies)),
              (std::vector<std::string>{"enemy"}));
}

TEST_F(MechanicsTest, NothingBeyondAHundredUnitsIsFoundAndAnEmptyResultIsAnEmptyList) {
    // The ray starts on the near plane, 0.3 in front of the camera: the face at 100.5 is 100.2 along it.
    Box("distant", {0, 0, 101});
    // The reach counts from the ray's start, not from the camera: a box at 100.7 would have its
    // face at 100.2, which is 99.9 along the ray and still within reach.
    EXPECT_EQ(Mechanics::GetObjectWithTouchRay<Pickable>(), nullptr);
    EXPECT_TRUE(Mechanics::GetObjectsWithTouchRay<Pickable>().empty());
    EXPECT_TRUE(Mechanics::GetObjectsWithTouchRay<Pickable>("Untagged").empty());
}

TEST_F(MechanicsTest, TheComponentMustSitOnTheHitCollidersOwnObject) {
    ember::GameObject& holder = ember::GameObject::Create("holder");
    holder.AddComponent<Pickable>();
    // The ray hits the child's collider, while the Pickable is on the parent, which has no
    // collider. The lookup doesn't climb the hierarchy, so both queries come back without a match.
    Box("part", {0, 0, 5}, "Untagged", false).transform().SetParent(&holder.transform());
    EXPECT_EQ(Mechanics::GetObjectWithTouchRay<Pickable>(), nullptr);
    EXPECT_TRUE(Mechanics::GetObjectsWithTouchRay<Pickable>().empty());
}

TEST_F(MechanicsTest, TheTargetedRayAimsFromTheCameraAtTheTarget) {
    // Off to the side at 45 degrees, so the pointer ray along +z would miss it; only a ray aimed
    // at the target reaches it.
    ember::GameObject& target = Box("target", {10, 0, 10}, "Enemy");
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>(target), target.GetComponent<Pickable>());
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>("Enemy", target), target.GetComponent<Pickable>());

    // Half way along the line to the target, so it becomes the nearest hit. The tagged query then
    // gives null, and the untagged one returns the shield although another object was passed as
    // the target.
    Box("shield", {5, 0, 5}, "Wall");
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>("Enemy", target), nullptr);
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>(target)->gameObject().name(), "shield");
    // No box was put on layer 9, so this mask leaves out both the shield and the target.
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>("Enemy", target, ember::LayerMask(1 << 9)), nullptr);
}

// Camera and target share one position, so the difference between them is zero and gives the ray
// no direction. Each overload must answer null here, even though the camera sits inside the
// target's box.
TEST_F(MechanicsTest, ATargetAtTheCameraGivesNothing) {
    ember::GameObject& target = Box("target", camera->transform().position(), "Enemy");
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>(target), nullptr);
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>("Enemy", target), nullptr);
    EXPECT_EQ(Mechanics::GetObjectWithTargetedRay<Pickable>("Enemy", target, ember::LayerMask(1)), nullptr);
}

TEST_F(MechanicsTest, WithoutAMainCameraAQueryFailsWithANullReference) {
    // Deactivating the object is enough to leave no main camera, although its tag and component
    // are still there.
    camera->gameObject().SetActive(false);
    EXPECT_THROW(Mechanics::GetObjectWithTouchRay<Pickable>(), ember::NullReferenceError);
    EXPECT_THROW(Mechanics::GetObjectsWithTouchRay<Pickable>(), ember::NullReferenceError);
}

} // namespace
