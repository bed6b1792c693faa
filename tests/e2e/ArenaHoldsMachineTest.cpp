// The game scene as it ships, its machine driven by a finger on the stick at each side and corner of the arena for
// 15 s: the whole body of the model on show stays on the floor inside the rim, clear of the walls and rocks that
// split the arena, upright and at floor height, and it gets there: it drives until the arena stops it. The ground
// the machine keeps to is that of its footprint, which every one of its models fits.
#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/physics/BoxCollider.h"
#include "ember/prefs/Prefs.h"
#include "ember/render/MeshRenderer.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/movement/IOController.h"
#include "game/stage/Player.h"

#include "support/Fields.h"
#include "support/GameScene.h"
#include "support/ObjectNamed.h"
#include "support/SceneText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using ember::Vector2;
using ember::Vector3;

// What the navigation mesh's rounding (its outline is simplified to within 0.13 m) lets an edge reach past a face.
constexpr float kSlack = 0.15f;

// One case of the drive: the level to load and the way the stick is pushed. Only the stick's
// direction counts, as the test normalizes it.
struct Drive {
    int level;
    Vector2 stick;
};

class ArenaHoldsMachineTest : public ::testing::TestWithParam<Drive> {
protected:
    void SetUp() override {
        // Written before the scene is loaded, so that the load finds the level this case asks for.
        ember::Prefs::SetInt("Level", GetParam().level);
        ASSERT_EQ(testing_support::LoadGameScene(), std::vector<std::string>{});
        world.Step(1.0 / 60);
    }

    ember::GameObject* Shown(const std::string& name) { return testing_support::ShownObject(world, name); }
    // The outline of the model on show, in points a tenth of a metre apart round its ground rectangle.
    std::vector<Vector3> Outline() {
        // Stays empty when none of the models is on show. The depth checks would then have nothing
        // to measure, but the closing check on nearest would fail, as it would still be infinite.
        std::vector<Vector3> points;
        for (const char* model : {"Model1", "Model2", "Model3", "Model4"}) {
            ember::GameObject* shown = Shown(model);
            if (!shown) continue;
            const auto* look = shown->GetComponentInChildren<ember::MeshRenderer>();
            const auto bounds = look->meshData().BoundsAt(0);
            // The corners run round the rectangle, so corner side + 1 is the neighbour of corner
            // side, and % 4 joins the last to the first. They are in the mesh's own space and are
            // moved into the world point by point below.
            const Vector3 corners[4] = {{bounds.min.x, 0.3f, bounds.min.z},
                                        {bounds.min.x, 0.3f, bounds.max.z},
                                        {bounds.max.x, 0.3f, bounds.max.z},
                                        {bounds.max.x, 0.3f, bounds.min.z}};
            // The step in t is 0.1 over the side's length: a side of 2 gives steps of 0.05, about
            // 20 points. Stopping short of 1 leaves the end corner to the next side, which starts
            // there.
            for (int side = 0; side < 4; ++side)
                for (float t = 0; t < 1; t += 0.1f / (corners[(side + 1) % 4] - corners[side]).magnitude())
                    points.push_back(
                        look->transform().TransformPoint(Vector3::Lerp(corners[side], corners[(side + 1) % 4], t)));
        }
        return points;
    }

    // Members are made in the order declared, so the world exists before the scripted finger
    // becomes the input source.
    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
};

TEST_P(ArenaHoldsMachineTest, TheWholeBodyStaysOnTheFloorClearOfWallsAndUpright) {
    const ember::Transform& machine = Shown("Machine")->transform();
    const ember::Transform& level = Shown("LevelHolder")->transform().GetChild(0);
    std::vector<const ember::BoxCollider*> solid;
    const ember::BoxCollider* floor = nullptr;
    world.ForEachObject([&](ember::GameObject& go) {
        const auto* box = go.GetComponent<ember::BoxCollider>();
        // Triggers do not stop a body, and inactive boxes or those outside the loaded level are no
        // part of this arena.
        if (!box || !go.activeInHierarchy() || box->isTrigger() || !go.transform().IsChildOf(level)) return;
        // Boxes are told apart by name, so a new kind of obstacle needs its prefix added here
        // before the test measures against it.
        if (go.name() == "Floor")
            floor = box;
        else if (go.name().starts_with("Rim") || go.name().starts_with("Wall") || go.name().starts_with("Rock"))
            solid.push_back(box);
    });
    ASSERT_NE(floor, nullptr);
    const ember::Bounds ground = floor->bounds();

    const Vector2 start = Shown("Start Button")->GetComponent<ember::RectTransform>()->screenRect().center();
    // Press and release each get a step of their own, so that the button sees a finger go down in
    // one frame and up in a later one.
    finger.Press(1, start);
    world.Step(1.0 / 60);
    finger.Release(1);
    world.Step(1.0 / 60);
    ASSERT_EQ(Orvane::Core::GameManager::Instance()->GameState(), Orvane::Core::GameState::Playing);
    const Vector2 stick = Shown("Joystick")->GetComponent<ember::RectTransform>()->screenRect().center();
    // The finger goes down at the stick's centre and is dragged a frame later. It is never lifted,
    // so the push lasts for the whole drive.
    finger.Press(2, stick);
    world.Step(1.0 / 60);
    // Normalizing gives corners the same reach as sides: (0, 1) becomes (0, 150) and (1, 1) about
    // (106, 106).
    finger.Press(2, stick + GetParam().stick.normalized() * 150.0f);

    // The furthest the outline has gone past an edge or into a solid box in the whole drive.
    // Points inside the floor give negative distances, which leave it at 0; a point at x 10.1 on a
    // floor ending at 10 raises it to 0.1.
    float deepest = 0;
    for (int frame = 0; frame < 15 * 60; ++frame) {
        world.Step(1.0 / 60);
        // A dot product within 1e-5 of 1 allows a tilt of about a quarter of a degree.
        ASSERT_NEAR(Vector3::Dot(machine.up(), Vector3::up()), 1.0f, 1e-5f) << "frame " << frame;
        ASSERT_NEAR(machine.position().y, ground.max().y, 0.05f) << "frame " << frame;
        for (const Vector3 point : Outline()) {
            deepest = std::max({deepest, ground.min().x - point.x, point.x - ground.max().x, ground.min().z - point.z,
                                point.z - ground.max().z});
            // The closest point of a box to a point inside it is that point itself, so equality
            // means the outline has entered the box.
            for (const ember::BoxCollider* box : solid)
                if (box->ClosestPoint(point) == point) {
                    const ember::Bounds wall = box->bounds();
                    // The depth is the distance to the nearest side face. For a wall from x 0 to
                    // 1, a point at x 0.1 that is further than that from the other faces is 0.1
                    // deep.
                    deepest = std::max(deepest, std::min({point.x - wall.min().x, wall.max().x - point.x,
                                                          point.z - wall.min().z, wall.max().z - point.z}));
                }
        }
    }
    EXPECT_LE(deepest, kSlack);
    // A machine that never moved would pass all the checks above, so the end position must also be
    // close to something. A point past the floor's edge gives a negative distance and one inside a
    // box gives 0; both count as having arrived.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Vector3 point : Outline()) {
        nearest = std::min({nearest, point.x - ground.min().x, ground.max().x - point.x, point.z - ground.min().z,
                            ground.max().z - point.z});
        for (const ember::BoxCollider* box : solid)
            nearest = std::min(nearest, (box->ClosestPoint(point) - point).magnitude());
    }
    EXPECT_LT(nearest, 0.3f) << "it drove on until the arena stopped it";
}

// Loads the machine alone, without a level, and measures each model against the one footprint they
// share.
TEST(MachineFootprint, CoversEveryModelOfTheMachine) {
    testing_support::TestWorld world;
    ASSERT_EQ(
        testing_support::LoadSceneText("scenes/Machine.json", R"({"objects": [{"prefab": "prefabs/stage/Machine"}]})"),
        std::vector<std::string>{});
    const ember::GameObject& machine = testing_support::ObjectNamed(world, "Machine");
    auto& body = testing_support::Field<BodyFootprint>(*machine.GetComponent<IOController>(), "body");
    // The footprint is a flat rectangle: its x is the machine's x and its y the machine's z, which
    // is why corner.z is compared with center.y and half.y below.
    const Vector2 center = testing_support::RecordField<Vector2>(body, "center");
    const Vector2 half = testing_support::RecordField<Vector2>(body, "size") * 0.5f;
    for (const char* model : {"Model1", "Model2", "Model3", "Model4"}) {
        const auto& look =
            *testing_support::ObjectNamed(world, model).GetComponentInChildren<ember::MeshRenderer>(true);
        const auto bounds = look.meshData().BoundsAt(0);
        // Four corners are enough: if they all lie within the footprint's rectangle, so does
        // everything between them.
        for (const float x : {bounds.min.x, bounds.max.x})
            for (const float z : {bounds.min.z, bounds.max.z}) {
                // Goes from the mesh's space to the world and back into the machine's, so a
                // model's own offset, turn and scale under the machine are counted.
                const Vector3 corner =
                    machine.transform().InverseTransformPoint(look.transform().TransformPoint({x, 0, z}));
                // With a centre of 0.5 and a half size of 1, x may run from -0.5 to 1.5. The 1e-4
                // takes up rounding in the two transforms.
                EXPECT_LE(std::abs(corner.x - center.x), half.x + 1e-4f) << model;
                EXPECT_LE(std::abs(corner.z - center.y), half.y + 1e-4f) << model;
            }
    }
}

// Two levels times eight directions, four sides and four corners, make 16 cases.
std::vector<Drive> Drives() {
    std::vector<Drive> drives;
    for (const int level : {1, 5})
        for (const Vector2 stick : {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{1, -1}, Vector2{0, -1},
                                    Vector2{-1, -1}, Vector2{-1, 0}, Vector2{-1, 1}})
            drives.push_back({level, stick});
    return drives;
}

INSTANTIATE_TEST_SUITE_P(SidesAndCorners, ArenaHoldsMachineTest, ::testing::ValuesIn(Drives()),
                         [](const ::testing::TestParamInfo<Drive>& info) {
                             // Signs become letters because a test name cannot hold a minus: level
                             // 5 with the stick at (1, -1) is "Level5_PN". The names must also
                             // differ from case to case, which level and both axes together
                             // ensure.
                             const auto axis = [](float v) { return v > 0 ? "P" : v < 0 ? "N" : "0"; };
                             return "Level" + std::to_string(info.param.level) + "_" + axis(info.param.stick.x) +
                                    axis(info.param.stick.y);
                         });

} // namespace
