/*
 * Steers a kinematic body with a joystick through 0.02 s ticks and compares its position, yaw and
 * animator values before and after them. A case first writes config values, then has AddController
 * replace the scene's plain body with one that carries the controller, and after that alternates
 * between setting the stick, ticking and reading Position or Yaw. The edge cases also build a
 * navigation mesh, which they reach through static calls and clear again at their end. The content
 * cases at the bottom tick nothing: they load a scene from text and read the loader's list of
 * errors.
 */
#include "game/movement/IOController.h"
#include "PlayingScene.h"
#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Objects.h"
#include "ember/nav/NavMesh.h"
#include "ember/nav/NavMeshSurface.h"
#include "ember/physics/BoxCollider.h"
#include "ember/ui/Joystick.h"
#include "game/framework/helpers/ExtensionMethods.h"
#include "game/movement/IOAnimatorController.h"
#include "game/movement/IOControllerConfig.h"
#include "game/movement/StickMagnitude.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using ember::Quaternion;
using ember::Vector2;
using ember::Vector3;
using testing_support::SetField;

namespace {

// The machine on a kinematic body, the scene's joystick (its direction set the way the widget keeps it), and
// a config of forwardSpeed 4 with no thresholds. Ticks are 0.02 s.
class IOControllerTest : public PlayingScene {
protected:
    // The base set-up has to run first, because it makes the game state and the body that
    // AddController later reads and destroys.
    void SetUp() override {
        PlayingScene::SetUp();
        stick = &ember::GameObject::Create("joystick").AddComponent<ember::Joystick>();
        config = &world.CreateAsset<IOControllerConfig>("io");
        Set("forwardSpeed", 4.0f);
        Set("slowModeFactor", 0.5f);
        Set("rotateSpeed", 5.0f);
    }
    // Writes to the asset and not to the controller, so a case can call it before AddController
    // has made one.
    void Set(const char* field, float value) { SetField(*config, field, value); }
    // Editor fields go in before the machine wakes, as content sets them; it takes the scene body's place.
    template <class Configure> IOController& AddController(Configure configure) {
        // The pose is copied out before the old body is destroyed. This lets a case turn or place
        // the plain scene body first and have the machine start there, as the turning case does
        // with its yaw of 90.
        const ember::Vector3 position = Position();
        const ember::Quaternion rotation = body->transform().rotation();
        ember::DestroyImmediate(*body);
        world.BeginConstruction();
        body = &ember::GameObject::Create("machine");
        body->transform().SetPositionAndRotation(position, rotation);
        auto& rb = body->AddComponent<ember::Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
        auto& controller = body->AddComponent<IOController>();
        SetField(controller, "config", ember::Ref<IOControllerConfig>(config));
        // Runs after the config is assigned and before construction ends, so what a case sets here
        // is in place when the controller wakes.
        configure(controller);
        world.EndConstruction();
        // Spends the machine's first frame here. The cases push the stick only after this call has
        // returned, so the first tick is not part of what they measure.
        Tick();
        return controller;
    }
    IOController& AddController() {
        return AddController([](IOController&) {});
    }
    // Sets the widget's result directly instead of moving a finger, which gives a case the exact
    // vector its arithmetic needs.
    void Stick(Vector2 direction) { SetField(*stick, "direction", direction); }
    // In degrees, and expected in the 0 to 360 form: a machine facing -x reads 270, not -90.
    float Yaw() const { return body->transform().rotation().eulerAngles().y; }
    // Ground whose top is at y = 0 and whose edges are at x and z = +-10, with blocks standing on it, made into
    // the walkable mesh (kept 0.5 from every edge) as a level makes it.
    void Ground(std::vector<std::pair<Vector3, Vector3>> blocks = {}) {
        // The ground goes in front of the caller's blocks. Its box is centred at y = -0.5 with a
        // height of 1, so the top is at -0.5 + 0.5 = 0, and its width of 20 puts the edges at 10
        // on either side.
        blocks.insert(blocks.begin(), {{0, -0.5f, 0}, {20, 1, 20}});
        // The surface is added before its blocks exist, so construction has to stay open until
        // each block is parented and sized; closing it earlier would wake the surface with no
        // ground under it.
        world.BeginConstruction();
        auto& level = ember::GameObject::Create("level");
        level.AddComponent<ember::NavMeshSurface>();
        for (const auto& [center, size] : blocks) {
            auto& block = ember::GameObject::Create("block");
            block.transform().SetParent(&level.transform());
            block.transform().SetPosition(center);
            SetField(block.AddComponent<ember::BoxCollider>(), "size", size);
        }
        world.EndConstruction();
    }
    // A machine 1.9 wide and 2.92 long, its nose 1.72 ahead of its centre.
    IOController& AddMachine(Vector3 at, float yaw) {
        // The position goes in through the rigidbody and the rotation through the transform
        // because AddController reads each of them back from that same place.
        body->GetComponent<ember::Rigidbody>()->SetPosition(at);
        body->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        return AddController([](IOController& c) {
            SetField(c, "useNavmeshForBoundaries", true);
            SetField(c, "navMeshBoundaryCheckDistance", 0.6f);
            // With the centre 0.26 ahead and a length of 2.92, the nose is 0.26 + 1.46 = 1.72
            // ahead and the tail 1.46 - 0.26 = 1.2 behind; each side is 0.95 out. The edge cases
            // below count on these numbers.
            BodyFootprint footprint;
            testing_support::RecordField<Vector2>(footprint, "center") = {0, 0.26f};
            testing_support::RecordField<Vector2>(footprint, "size") = {1.9f, 2.92f};
            SetField(c, "body", footprint);
        });
    }
    Vector3 Nose() const { return Position() + body->transform().forward() * 1.72f; }

    ember::Joystick* stick = nullptr;
    IOControllerConfig* config = nullptr;
};

} // namespace

// Half a push gives 0.02 s * 0.5 * 4 = 0.04 per tick, and the slow factor of 0.5 halves that to
// 0.02. The third tick shows that leaving slow mode brings back the full step rather than a scaled
// one.
TEST_F(IOControllerTest, StepIsTickTimesPushTimesSpeedAndSlowModeScalesIt) {
    auto& controller = AddController();
    Stick({0, 0.5f});
    Vector3 before = Position();
    Tick();
    EXPECT_NEAR((Position() - before).z, 0.04f, 1e-6f);
    EXPECT_NEAR((Position() - before).x, 0.0f, 1e-6f);
    controller.EnableSlowMode();
    before = Position();
    Tick();
    EXPECT_NEAR((Position() - before).z, 0.02f, 1e-6f);
    controller.DisableSlowMode();
    before = Position();
    Tick();
    EXPECT_NEAR((Position() - before).z, 0.04f, 1e-6f);
}

TEST_F(IOControllerTest, TurnsTowardsTheStickOverSeveralTicksMovingAlongItsHeading) {
    // A yaw of 90 faces +x while the stick below points to +z, which is yaw 0, so the yaw has to
    // fall from tick to tick. The turn is made on the plain body and carried over by
    // AddController.
    body->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    AddController();
    Stick({0, 1});
    float lastYaw = Yaw();
    for (int i = 0; i < 5; ++i) {
        const Vector3 before = Position();
        Tick();
        EXPECT_LT(Yaw(), lastYaw) << "turning from +x towards +z";
        EXPECT_GT(Yaw(), 0.0f) << "not there in one tick";
        lastYaw = Yaw();
        // A full push covers 0.02 * 4 = 0.08 even in the middle of a turn. The direction is
        // compared with the heading read after the tick, so the controller has to turn first and
        // then step along the new heading; stepping first would leave the two apart by one tick's
        // turn.
        const Vector3 moved = Position() - before;
        EXPECT_NEAR(moved.magnitude(), 0.08f, 1e-5f);
        EXPECT_NEAR(Vector3::Angle(moved, body->transform().forward()), 0.0f, 0.05f)
            << "along this tick's heading, not towards the stick";
    }
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_NEAR(Vector3::Angle(body->transform().forward(), Vector3::forward()), 0.0f, 0.1f);
}

TEST_F(IOControllerTest, ThresholdsHoldTheMachineAtOrBelowThem) {
    Set("movementThreshold", 0.2f);
    Set("rotationThreshold", 0.1f);
    AddController();
    // A push equal to a threshold does not pass it. In the first row 0.2 is not above the movement
    // threshold of 0.2 but is above the rotation threshold of 0.1, so the machine turns on the
    // spot; in the last row 0.3 is above both.
    const struct {
        Vector2 stick;
        bool moves;
        bool turns;
    } table[] = {
        {{0.2f, 0}, false, true},
        {{0, 0.1f}, false, false},
        {{0.3f, 0}, true, true},
    };
    for (const auto& row : table) {
        // Settle at a known heading with the stick released, so the row's own tick alone decides.
        Stick({0, 0});
        // The heading is reset for each row because the rows that turn leave the machine at
        // another yaw, and the check below compares the yaw with exactly 0.
        body->transform().SetRotation(Quaternion::identity());
        Tick();
        Stick(row.stick);
        const Vector3 before = Position();
        Tick();
        EXPECT_EQ(Position() != before, row.moves) << row.stick.x << ", " << row.stick.y;
        EXPECT_EQ(Yaw() != 0.0f, row.turns) << row.stick.x << ", " << row.stick.y;
    }
}

// The raw push of 0.1 is below the movement threshold of 0.5, yet the machine goes 0.02 * 1 * 4 =
// 0.08. So the threshold is compared with the magnitude after normalizing, which is 1. Without the
// cut-off near zero checked at the end, the slightest tremor of the stick would count as a full
// push.
TEST_F(IOControllerTest, NormalizedInputMovesAtFullSpeedForAnyPush) {
    Set("movementThreshold", 0.5f);
    AddController([](IOController& c) { SetField(c, "normalizeJoystickInput", true); });
    Stick({0, 0.1f});
    const Vector3 before = Position();
    Tick();
    EXPECT_NEAR((Position() - before).z, 0.08f, 1e-6f);
    EXPECT_EQ(StickMagnitude({0, 0.000001f}, true), 0.0f) << "a push within 0.00001 is none";
}

TEST_F(IOControllerTest, OnTheNavigationMeshMovesArePulledOntoItOrHeld) {
    const std::vector<Vector3> ground = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // Wound to face up: the mesh builder walks on the side a triangle faces.
    const std::vector<int> triangles = {0, 2, 1, 0, 3, 2};
    ember::NavMesh::Build({}, ground, triangles);
    // Half a unit above the mesh on purpose: farther than the default check distance, and within
    // the 1.0 that is set further down.
    body->GetComponent<ember::Rigidbody>()->SetPosition({0, 0.5f, 0});
    auto& controller = AddController([](IOController& c) { SetField(c, "useNavmeshForBoundaries", true); });
    Stick({1, 0});
    Tick();
    EXPECT_EQ(Position(), Vector3(0, 0.5f, 0)) << "0.5 above the mesh is beyond the check distance of 0.1";
    EXPECT_GT(Yaw(), 0.0f) << "held in place, it still turns";

    // Back to yaw 0 with the stick straight ahead, so that the next step lies along z alone and
    // can be compared with 0.08.
    body->transform().SetRotation(Quaternion::identity());
    Stick({0, 1});
    // Changed on the running controller and effective from the next tick. The mesh 0.5 below is
    // now in reach, so the step is taken and the height drops from 0.5 to about 0.
    SetField(controller, "navMeshBoundaryCheckDistance", 1.0f);
    Tick();
    EXPECT_NEAR(Position().y, 0.0f, 0.05f) << "pulled onto the mesh, height included";
    EXPECT_NEAR(Position().z, 0.08f, 1e-4f);
    ember::NavMesh::Clear();
}

TEST_F(IOControllerTest, TheWholeBodyStopsAtTheEdgeWhereTheCentreAloneWouldDriveOnToTheMesh) {
    Ground();
    AddMachine({0, 0, 0}, 90);
    Stick({1, 0});
    // 200 ticks at 0.08 would cover 16 units, far more than the 10 to the edge, so the machine has
    // certainly been stopped by the time it is measured. Its centre then stands near 10 - 1.72 =
    // 8.28.
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_NEAR(Nose().x, 10.0f, 0.15f) << "the nose up against the edge, not over it";
    EXPECT_NEAR(Yaw(), 90.0f, 0.01f);

    // A footprint of default size leaves only the centre to be checked. The stick is still pushed,
    // so the machine goes on from about 8.28 to the edge of the mesh at 10 - 0.5 = 9.5, well
    // within the 8 units that 100 ticks allow.
    SetField(*body->GetComponent<IOController>(), "body", BodyFootprint{});
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_NEAR(Position().x, 9.5f, 0.15f) << "without a footprint, the centre goes to the mesh's own edge";
    ember::NavMesh::Clear();
}

// At x = 9 and yaw 0 the right side is at 9.95, just inside the edge. Facing +x the nose needs the
// centre at 8.28 or less, so the turn can only finish if the body is moved back by about 0.72. The
// stick points at about 89.4 degrees, within the tolerance of 1 around 90.
TEST_F(IOControllerTest, ATurnBesideAnEdgePushesTheBodyOffIt) {
    Ground();
    AddMachine({9.0f, 0, 0}, 0);
    Stick({1, 0.01f});
    for (int i = 0; i < 100; ++i) {
        Tick();
        // The reach of the body towards +x at its present heading: the half width counts by the
        // cosine of the yaw and the nose by its sine. At yaw 0 this is 9 + 0.95 = 9.95, at yaw 90
        // it is x + 1.72. The limit is the edge at 10 plus a slack of 0.15, and it is checked
        // after each tick so that a brief overhang in mid-turn fails too.
        ASSERT_LE(Position().x + 0.95f * std::abs(body->transform().forward().z) +
                      (1.72f * std::max(body->transform().forward().x, 0.0f)),
                  10.15f)
            << "tick " << i;
    }
    EXPECT_NEAR(Yaw(), 90.0f, 1.0f) << "it turned all the way";
    EXPECT_NEAR(Nose().x, 10.0f, 0.15f);
    ember::NavMesh::Clear();
}

TEST_F(IOControllerTest, ATurnWithNoRoomTheShortWayRoundIsTakenTheLongWayRound) {
    // A wall's end 3 m from the ground's west edge, and the machine nosed south-west between the two: turning
    // north by the west would swing its nose into the edge and its tail into the wall.
    Ground({{{-5, 0.75f, 0}, {4, 1.5f, 0.6f}}});
    // The wall spans x from -7 to -3, which leaves the gap from -10 to -7 for a machine 2.92 long.
    // From yaw 214 the short way north is 146 degrees up through 270, and the long way is 214
    // degrees down through 180.
    AddMachine({-8.17f, 0, 0.05f}, 214);
    // A light push keeps the machine in the gap while it turns: one tick moves it by at most 0.02
    // * 0.16 * 4 = 0.0128.
    Stick({0, 0.16f});
    bool southward = false;
    for (int i = 0; i < 400; ++i) {
        Tick();
        // Starting from 214, a yaw between 150 and 190 is passed on the way down to 0 and not on
        // the way up to 360, so this remembers which way round was taken.
        southward |= Yaw() > 150 && Yaw() < 190;
    }
    EXPECT_TRUE(southward) << "round by the south";
    EXPECT_NEAR(Vector3::Angle(body->transform().forward(), Vector3::forward()), 0.0f, 10.0f) << "facing the stick";
    ember::NavMesh::Clear();
}

// The centre at x = 9 is on the mesh, which ends at 9.5, but the nose is at 9 + 1.72 = 10.72,
// already past the ground. Holding the body until it fits would leave it stuck there, so it has to
// be able to turn through 180 degrees and drive off.
TEST_F(IOControllerTest, ABodyAlreadyOverTheEdgeDrivesAsItsCentreAloneWould) {
    Ground();
    AddMachine({9.0f, 0, 0}, 90);
    Stick({-1, 0});
    for (int i = 0; i < 100; ++i) Tick();
    EXPECT_NEAR(Yaw(), 270.0f, 1.0f);
    EXPECT_LT(Position().x, 7.0f) << "it got away from the edge";
    ember::NavMesh::Clear();
}

TEST_F(IOControllerTest, OutsidePlayingTheStickNeitherMovesNorTurnsNorAnimates) {
    auto& machine = world.CreateAsset<ember::AnimatorController>("machine");
    SetField(machine, "parameters",
             std::vector<ember::AnimatorParameter>{{"input", ember::AnimatorParameterType::Float},
                                                   {"steer", ember::AnimatorParameterType::Float}});
    AddController([&](IOController& c) {
        SetField(c, "useAnimator", true);
        SetField(c, "animatorController", ember::Ref<ember::AnimatorController>(machine));
    });
    // The case added neither of these two components itself; the controller has to provide them
    // when useAnimator is set.
    auto* animator = body->GetComponent<ember::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(body->GetComponent<IOAnimatorController>(), nullptr);

    // The vector has a length of 1 (0.36 + 0.64), hence the input value of 1 below.
    Stick({0.6f, 0.8f});
    Tick();
    EXPECT_FLOAT_EQ(animator->GetFloat(IOAnimatorController::InputHash), 1.0f);
    const float steer = animator->GetFloat(IOAnimatorController::SteerHash);
    EXPECT_GT(steer, 0.0f) << "the stick points right of the heading";

    // From here on a stick that was still read would show at once: the input would become 0.5 and
    // the steer would move towards the left. Both must keep the values from the last tick in play,
    // so the animator is left alone rather than reset to zero.
    SetState(Orvane::Core::GameState::Idle);
    Stick({-0.5f, 0});
    const Vector3 before = Position();
    const Quaternion heading = body->transform().rotation();
    Tick();
    Tick();
    EXPECT_EQ(Position(), before);
    EXPECT_EQ(body->transform().rotation(), heading);
    EXPECT_FLOAT_EQ(animator->GetFloat(IOAnimatorController::InputHash), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(IOAnimatorController::SteerHash), steer);
}

TEST_F(IOControllerTest, SteerApproachesTheSideTestOfHeadingAndStick) {
    auto& machine = world.CreateAsset<ember::AnimatorController>("machine");
    SetField(machine, "parameters",
             std::vector<ember::AnimatorParameter>{{"input", ember::AnimatorParameterType::Float},
                                                   {"steer", ember::AnimatorParameterType::Float}});
    // A normalized push has a magnitude of 1, so thresholds of 2 keep the machine from moving or
    // turning. The heading stays at +z and the side the steer value approaches stays the same
    // during all the ticks.
    Set("rotationThreshold", 2.0f);
    Set("movementThreshold", 2.0f);
    AddController([&](IOController& c) {
        SetField(c, "useAnimator", true);
        SetField(c, "normalizeJoystickInput", true);
        SetField(c, "animatorController", ember::Ref<ember::AnimatorController>(machine));
    });
    auto* animator = body->GetComponent<ember::Animator>();
    Stick({-0.3f, 0});
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_FLOAT_EQ(animator->GetFloat(IOAnimatorController::InputHash), 1.0f) << "normalized for the driver too";
    // The steer value gets there gradually, which is why it is given 200 ticks and a tolerance.
    // The stick's x and y stand for the world's x and z.
    EXPECT_NEAR(animator->GetFloat(IOAnimatorController::SteerHash),
                ExtensionMethods::AngleDir(Vector3::forward(), {-0.3f, 0, 0}, Vector3::up()), 1e-3f);
    // On release the input is exactly 0, while the steer value has to find its way back to the
    // middle over the ticks.
    Stick({0, 0});
    for (int i = 0; i < 200; ++i) Tick();
    EXPECT_NEAR(animator->GetFloat(IOAnimatorController::SteerHash), 0.0f, 1e-3f);
    EXPECT_EQ(animator->GetFloat(IOAnimatorController::InputHash), 0.0f);
}

TEST(IOControllerContent, TheRigAndAgentFieldsAreOptionalReferences) {
    testing_support::TestWorld world;
    ember::ContentLoader loader(std::filesystem::temp_directory_path());
    // Shows the forms these fields may take: an explicit null, a reference to a component on the
    // same object, and left out altogether as on the second object. Both controllers must exist
    // afterwards, so neither was dropped in loading.
    loader.LoadSceneText("scenes/Machine.json", R"({"objects": [{"id": "machine", "name": "Machine", "components": [
        {"type": "Rigidbody"},
        {"type": "IOController", "avatar": null, "navMeshAgent": {"ref": "#machine", "component": "Rigidbody"}}]},
        {"name": "Plain", "components": [{"type": "Rigidbody"}, {"type": "IOController"}]}]})");
    EXPECT_EQ(loader.errors(), std::vector<std::string>{});
    EXPECT_EQ(world.FindObjectsOfType<IOController>().size(), 2u);
}

TEST(IOControllerContent, AFootprintOfNegativeSizeIsRefused) {
    testing_support::TestWorld world;
    ember::ContentLoader loader(std::filesystem::temp_directory_path());
    // The first number, 1, is acceptable and the second, -2, is not; one bad number is enough for
    // the whole size to be refused, with a single error.
    loader.LoadSceneText("scenes/Machine.json", R"({"objects": [{"name": "Machine", "components": [
        {"type": "Rigidbody"}, {"type": "IOController", "body": {"size": [1, -2]}}]}]})");
    ASSERT_EQ(loader.errors().size(), 1u);
    EXPECT_NE(loader.errors()[0].find("body: must have a size of at least 0 across and along"), std::string::npos)
        << loader.errors()[0];
}

// A drive that cannot move, turn or go forward loses a level before anything melts; one so fast that a tick jumps
// off the navigation mesh does not move at all; a mesh searched over no distance is found nowhere.
TEST(IOControllerContent, TheDriveMustMoveTurnAndKeepToTheMesh) {
    struct Case {
        std::vector<std::pair<std::string, double>> drive; // changes to a good drive
        std::string controller;
        const char* error; // null: clean
    };
    // The second row sits on or near the limits that still pass: a speed of exactly 20, a slow
    // factor of 1, a movement threshold of 0. A movement threshold of 1 is refused because a full
    // push has a magnitude of 1 and has to be above the threshold to move. Errors in the drive
    // begin with the asset's name, the one about the check distance with the object and component
    // that hold it.
    const Case cases[] = {
        {{}, R"("useNavmeshForBoundaries": true, "navMeshBoundaryCheckDistance": 0.6)", nullptr},
        {{{"forwardSpeed", 20}, {"slowModeFactor", 1}, {"movementThreshold", 0}, {"rotationThreshold", 0.99}},
         "",
         nullptr},
        {{{"forwardSpeed", 1e30}}, "", "Drive: forwardSpeed: must be above 0 and at most 20"},
        {{{"forwardSpeed", -4}}, "", "Drive: forwardSpeed"},
        {{{"forwardSpeed", 0}}, "", "Drive: forwardSpeed"},
        {{{"slowModeFactor", 1.5}}, "", "Drive: slowModeFactor"},
        {{{"rotateSpeed", 0}}, "", "Drive: rotateSpeed"},
        {{{"movementThreshold", 1}}, "", "Drive: movementThreshold"},
        {{{"rotationThreshold", -0.1}}, "", "Drive: rotationThreshold"},
        {{},
         R"("useNavmeshForBoundaries": true, "navMeshBoundaryCheckDistance": 0)",
         "Machine:IOController: navMeshBoundaryCheckDistance"},
    };
    for (const Case& c : cases) {
        nlohmann::json drive = {{"type", "IOControllerConfig"}, {"forwardSpeed", 4},
                                {"slowModeFactor", 0.5},        {"rotateSpeed", 6},
                                {"movementThreshold", 0.1},     {"rotationThreshold", 0.1}};
        // Replaces single values of the good drive, so a refused row differs from it in one field
        // and the error can only come from there.
        for (const auto& [field, value] : c.drive) drive[field] = value;
        const testing_support::ContentFolder tree("drive");
        tree.Write("assets/Drive.json", drive.dump());
        testing_support::TestWorld world;
        ember::ContentLoader loader(tree.root());
        // The machine is inactive and the errors are expected all the same, so the checks belong
        // to loading and not to waking. The extra fields bring their own comma, since an empty
        // string after a fixed one would not be valid JSON.
        loader.LoadSceneText("scenes/Machine.json", R"({"objects": [{"name": "Machine", "active": false, "components": [
            {"type": "Rigidbody"}, {"type": "IOController", "config": {"asset": "assets/Drive"})" +
                                                        (c.controller.empty() ? "" : ", " + c.controller) + "}]}]}");
        if (!c.error) {
            EXPECT_EQ(loader.errors(), std::vector<std::string>{}) << drive.dump() << c.controller;
            continue;
        }
        // Exactly one error: a bad field must not set off further messages about the rest of the
        // drive.
        ASSERT_EQ(loader.errors().size(), 1u) << drive.dump() << c.controller;
        EXPECT_NE(loader.errors().front().find(c.error), std::string::npos) << loader.errors().front();
    }
}
