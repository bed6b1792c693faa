// Trigger enters: told to both objects once when an overlap starts, after the physics step, only when a body
// takes part and the layers collide; a kinematic body swept through a trigger enters it at the step it arrives.
#include "PhysicsScene.h"

#include "ember/core/Time.h"
#include "ember/physics/PhysicsWorld.h"

#include <vector>

namespace ember {
namespace {

struct Entry {
    std::string who;
    std::string other;
    int step;
};
std::vector<Entry> entries;

class TriggerProbe : public Behaviour {
    EMBER_TYPE(TriggerProbe, Behaviour)
protected:
    void OnTriggerEnter(Collider& other) override {
        entries.push_back({gameObject().name(), other.gameObject().name(), PhysicsWorld::Current().stepCount()});
    }
};
EMBER_DEFINE_TYPE(TriggerProbe)
void TriggerProbe::Describe(TypeBuilder<TriggerProbe>&) {}

// Sweeps its kinematic body along x by `step` every fixed step.
class TriggerSweeper : public Behaviour {
    EMBER_TYPE(TriggerSweeper, Behaviour)
public:
    float step = 0.25f;

protected:
    void FixedUpdate() override {
        Rigidbody& body = *GetComponent<Rigidbody>();
        body.MovePosition(body.position() + Vector3(step, 0, 0));
    }
};
EMBER_DEFINE_TYPE(TriggerSweeper)
void TriggerSweeper::Describe(TypeBuilder<TriggerSweeper>&) {}

class TriggerTest : public PhysicsScene {
protected:
    TriggerTest() {
        entries.clear();
        Time::SetFixedDeltaTime(0.02f);
    }
    void StepPhysics(int steps) {
        for (int i = 0; i < steps; ++i) world.Step(0.02);
    }
    int Count(const std::string& who) const {
        int n = 0;
        for (const Entry& e : entries) n += e.who == who;
        return n;
    }
};

TEST_F(TriggerTest, AKinematicBodySweptThroughATriggerEntersOnceAtTheStepItArrivesAndAgainOnItsWayBack) {
    Trigger("zone", {0, 0, 0}).gameObject().AddComponent<TriggerProbe>();
    BoxCollider& crate = Box("crate", {-4.85f, 0, 0});
    Body(crate.gameObject(), true);
    crate.gameObject().AddComponent<TriggerProbe>();
    auto& sweeper = crate.gameObject().AddComponent<TriggerSweeper>();

    // The sweeper starts at the second step (FixedUpdate waits for Start), so x after step k is -5.1 + 0.25 k:
    // step 16 leaves 0.1 of air, step 17 overlaps by 0.15.
    StepPhysics(16);
    EXPECT_TRUE(entries.empty());
    StepPhysics(1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(Count("zone"), 1);
    EXPECT_EQ(Count("crate"), 1);
    for (const Entry& e : entries) {
        EXPECT_EQ(e.step, 17);
        EXPECT_EQ(e.other, e.who == "zone" ? "crate" : "zone");
    }
    EXPECT_NEAR(crate.transform().position().x, -0.85f, 1e-4f);

    StepPhysics(10); // through and out the far side at x = 1.65
    EXPECT_EQ(entries.size(), 2u);

    sweeper.step = -0.25f;
    StepPhysics(10);
    EXPECT_EQ(Count("zone"), 2);
    EXPECT_EQ(Count("crate"), 2);
}

TEST_F(TriggerTest, TwoStaticCollidersNeverTriggerAndIgnoredLayerPairsNeither) {
    Trigger("zone", {0, 0, 0}, {4, 4, 4}).gameObject().AddComponent<TriggerProbe>();
    Box("rock", {0, 0, 0}).gameObject().AddComponent<TriggerProbe>();

    BoxCollider& ghost = Box("ghost", {0, 0, 0}, Vector3::one(), 9);
    Body(ghost.gameObject(), true);
    ghost.gameObject().AddComponent<TriggerProbe>();
    PhysicsSettings::SetLayerCollision(0, 9, false);

    StepPhysics(3);
    EXPECT_TRUE(entries.empty());
}

TEST_F(TriggerTest, AFallingBodyEntersATriggerAndComesToRestOnTheGround) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    Trigger("zone", {0, 2, 0}, {4, 1, 4}).gameObject().AddComponent<TriggerProbe>();
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({0, 5, 0});
    ball.AddComponent<SphereCollider>();
    Body(ball, false);
    ball.AddComponent<TriggerProbe>();

    StepPhysics(150);
    EXPECT_EQ(Count("zone"), 1);
    EXPECT_EQ(Count("ball"), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(TriggerTest, AnObjectThatIsDeactivatedInsideATriggerEntersAgainWhenItReturns) {
    Trigger("zone", {0, 0, 0}, {4, 4, 4}).gameObject().AddComponent<TriggerProbe>();
    BoxCollider& crate = Box("crate", {0, 0, 0});
    Body(crate.gameObject(), true);

    StepPhysics(2);
    EXPECT_EQ(Count("zone"), 1);
    crate.gameObject().SetActive(false);
    StepPhysics(2);
    crate.gameObject().SetActive(true);
    StepPhysics(2);
    EXPECT_EQ(Count("zone"), 2);
}

} // namespace
} // namespace ember
