// Particles: emission by rate and by Emit, lifetime and capacity, and collisions swept against colliders,
// recorded in the particle phase and delivered to both objects at the end of the frame, so the next frame's
// Update acts on a contact that the same frame's LateUpdate clears.
#include "support/Fields.h"

#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/BoxCollider.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace ember {
namespace {

// Fires particles from a nozzle at crates, one frame at a time, and checks what both sides are
// told. Contacts are written as text lines into this global log, because the components that write
// them have no link to the test that reads them. The fixture builds nozzles that stay quiet until
// told to emit, and crates that log their own hits. Settings are mostly written by field name
// after the component is added, so they act from the next emission or step on. The last tests
// leave collisions aside and check rate, capacity, bursts and calls wired to a play.
std::vector<std::string> contactLog;

// Keeps a contact flag the way the game's fire does: set on contact, read in Update, cleared in LateUpdate.
class ContactFlag : public Behaviour {
    EMBER_TYPE(ContactFlag, Behaviour)
protected:
    void Update() override {
        // The flag can only be set here by a contact delivered at the end of an earlier frame,
        // since LateUpdate clears it in between.
        if (touched) contactLog.push_back(Tag("update sees"));
    }
    void LateUpdate() override { touched = false; }
    void OnParticleCollision(GameObject& other) override {
        touched = true;
        contactLog.push_back(Tag("hit by " + other.name()));
    }

private:
    // Puts the frame number and the object's name in front, as in "39 nozzle hit by crate", so
    // that one comparison checks time, receiver and order. The first step counts as frame 1.
    std::string Tag(const std::string& what) const {
        return std::to_string(Time::frameCount()) + " " + gameObject().name() + " " + what;
    }
    bool touched = false;
};
EMBER_DEFINE_TYPE(ContactFlag)
void ContactFlag::Describe(TypeBuilder<ContactFlag>&) {}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The log outlives a test, so each one starts by emptying it.
    ParticleSystemTest() { contactLog.clear(); }

    // An emitter at the origin aimed along +z, emitting only when told.
    ParticleSystem& Emitter(float speed, float cone = 0.0f) {
        GameObject& go = GameObject::Create("nozzle");
        auto& system = go.AddComponent<ParticleSystem>();
        // The system is already playing when it is handed back, so the rate must be 0 to keep it
        // from emitting by itself.
        testing_support::SetField(system, "emissionRate", 0.0f);
        testing_support::SetField(system, "startSpeed", speed);
        testing_support::SetField(system, "coneAngle", cone);
        testing_support::SetField(system, "collision", true);
        go.AddComponent<ContactFlag>();
        return system;
    }

    // The box keeps its default size of 1, so its near face lies at z - 0.5.
    BoxCollider& Target(float z, int layer = 0) {
        GameObject& go = GameObject::Create("crate");
        go.SetLayer(layer);
        go.transform().SetPosition({0, 0, z});
        go.AddComponent<ContactFlag>();
        return go.AddComponent<BoxCollider>();
    }

    testing_support::TestWorld world{7};
};

TEST_F(ParticleSystemTest, AHitReachesBothObjectsAtTheEndOfTheFrameIsSeenByTheNextUpdateAndClearedByItsLateUpdate) {
    ParticleSystem& nozzle = Emitter(7.0f);
    Target(5.0f);
    nozzle.Emit(1);

    // 7/60 per frame: the path of frame 39 crosses the face at z = 4.5.
    for (int frame = 1; frame <= 38; ++frame) world.Step(1.0 / 60);
    // After 38 frames the particle is at 38 * 7 / 60 = 4.43, just short of the face; frame 39
    // would take it to 4.55.
    EXPECT_TRUE(contactLog.empty());
    EXPECT_EQ(nozzle.particleCount(), 1);
    world.Step(1.0 / 60);
    // The particle is gone after its hit, so it cannot report a second one.
    EXPECT_EQ(nozzle.particleCount(), 0);
    EXPECT_EQ(contactLog, (std::vector<std::string>{"39 nozzle hit by crate", "39 crate hit by nozzle"}));

    world.Step(1.0 / 60);
    // Frame 40 logs what Update sees; frame 41 must add nothing, which shows that LateUpdate
    // cleared the flag.
    world.Step(1.0 / 60);
    EXPECT_EQ(contactLog, (std::vector<std::string>{"39 nozzle hit by crate", "39 crate hit by nozzle",
                                                    "40 nozzle update sees", "40 crate update sees"}));
}

TEST_F(ParticleSystemTest, ManyParticlesHittingOneObjectInAFrameAreOneContact) {
    ParticleSystem& nozzle = Emitter(60.0f);
    // The face is at z = 0.4 and a step covers 60 / 60 = 1, so all 25 particles strike in the
    // first frame.
    Target(0.9f);
    nozzle.Emit(25);
    world.Step(1.0 / 60);
    EXPECT_EQ(contactLog, (std::vector<std::string>{"1 nozzle hit by crate", "1 crate hit by nozzle"}));
}

// A fan of crates, far more than a frame's hits first have room for: each one hit is one contact a frame, in every
// frame it is hit.
TEST_F(ParticleSystemTest, EachOfManyObjectsHitInAFrameIsOneContactFrameAfterFrame) {
    // At 120 a step covers 2, enough to reach the crates 1.5 away, and the cone of 40 degrees is
    // wider than the fan.
    ParticleSystem& nozzle = Emitter(120.0f, 40.0f);
    constexpr int kCrates = 40;
    for (int i = 0; i < kCrates; ++i) {
        // Forty crates over 60 degrees stand about 1.5 degrees apart, so neighbours overlap and
        // each shows only a part of itself.
        const float angle = -30.0f + 60.0f * static_cast<float>(i) / (kCrates - 1);
        GameObject& go = GameObject::Create("crate " + std::to_string(i));
        go.transform().SetPosition(Quaternion::Euler(0, angle, 0) * Vector3(0, 0, 1.5f));
        go.transform().SetRotation(Quaternion::Euler(0, angle, 0));
        // These crates carry no ContactFlag, so the log holds only the nozzle's lines, one for
        // each crate it hit.
        go.AddComponent<BoxCollider>();
    }
    for (int frame = 1; frame <= 2; ++frame) {
        contactLog.clear();
        nozzle.Emit(1000);
        world.Step(1.0 / 60);
        std::set<std::string> hit(contactLog.begin(), contactLog.end());
        // A crate reported twice in a frame would give two equal lines, which the set folds into
        // one. In frame 2 the set also holds the nozzle's single "update sees" line, left from the
        // contacts of frame 1.
        EXPECT_EQ(hit.size(), contactLog.size()) << "frame " << frame;
        EXPECT_GT(hit.size(), 30u) << "frame " << frame;
    }
}

// Steps of a micrometre give no direction to cast along: such particles crawl on, and meet nothing.
TEST_F(ParticleSystemTest, AParticleTooSlowToCastCrawlsOn) {
    ParticleSystem& nozzle = Emitter(0.0005f);
    Target(0.6f);
    nozzle.Emit(1);
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    ASSERT_EQ(nozzle.particleCount(), 1);
    // Sixty steps of 0.0005 / 60 add up to 0.0005, so no step was lost although none was cast.
    EXPECT_NEAR(nozzle.particles()[0].position.z, 0.0005f, 1e-6f);
    EXPECT_TRUE(contactLog.empty());
}

TEST_F(ParticleSystemTest, ParticlesPassWhatTheirLayerMaskLeavesOutAndLiveOutTheirLifetime) {
    ParticleSystem& nozzle = Emitter(60.0f);
    // Only layer 0 is collided with and the crate is on layer 8, so the particles fly through it.
    testing_support::SetField(nozzle, "collidesWith", LayerMask(1 << 0));
    // Half a second is 30 steps: after 29 the particles are still there, at 29 * 60 / 60 = 29, and
    // the next step ends them.
    testing_support::SetField(nozzle, "startLifetime", 0.5f);
    Target(5.0f, 8);
    nozzle.Emit(3);
    for (int i = 0; i < 29; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(contactLog.empty());
    ASSERT_EQ(nozzle.particleCount(), 3);
    EXPECT_NEAR(nozzle.particles()[0].position.z, 29.0f, 1e-3f);
    world.Step(1.0 / 60);
    EXPECT_EQ(nozzle.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EmissionFollowsTheRateWhilePlayingWithinTheConeAndTheCapacity) {
    ParticleSystem& nozzle = Emitter(1.0f, 30.0f);
    testing_support::SetField(nozzle, "collision", false);
    nozzle.SetEmissionRate(30.0f);
    EXPECT_TRUE(nozzle.isPlaying());
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    // One second at 30 a second gives 30 particles; one either way is left for rounding of the
    // parts of a particle gathered per step.
    EXPECT_NEAR(nozzle.particleCount(), 30, 1);
    for (const Particle& p : nozzle.particles()) {
        const float angle = Vector3::Angle(Vector3::forward(), p.velocity);
        // The extra hundredth of a degree absorbs float rounding at the rim of the cone.
        EXPECT_LE(angle, 30.01f);
    }

    nozzle.Stop();
    const int before = nozzle.particleCount();
    world.Step(1.0 / 60);
    // Stopping ends emission but leaves the living particles alone.
    EXPECT_EQ(nozzle.particleCount(), before);

    nozzle.SetMaxParticles(40);
    // About 30 particles are alive, so only some 10 of the 100 still fit below the limit of 40.
    nozzle.Emit(100);
    EXPECT_EQ(nozzle.particleCount(), 40);
    EXPECT_THROW(nozzle.Emit(-1), std::invalid_argument);
    nozzle.Clear();
    EXPECT_EQ(nozzle.particleCount(), 0);
}

TEST_F(ParticleSystemTest, EachPlayThrowsOutTheBurstAtOnce) {
    ParticleSystem& puff = Emitter(1.0f);
    testing_support::SetField(puff, "collision", false);
    // The burst is set after the system has started, so only the explicit plays below throw it
    // out.
    testing_support::SetField(puff, "burstCount", 6);
    testing_support::SetField(puff, "maxParticles", 10);
    puff.Play();
    EXPECT_EQ(puff.particleCount(), 6);
    world.Step(1.0 / 60);
    EXPECT_EQ(puff.particleCount(), 6) << "a rate of 0 adds nothing between plays";
    // Playing again while already playing throws a second burst: 6 + 6 would be 12, but the limit
    // is 10.
    puff.Play();
    EXPECT_EQ(puff.particleCount(), 10) << "the burst stops at the capacity";
}

TEST_F(ParticleSystemTest, EachPlayRunsItsWiredCallsAndAFailingOneIsLogged) {
    testing_support::LogCapture log;
    ContentLoader loader(std::filesystem::temp_directory_path());
    // The trail's play throws out sparks, then asks for a negative count, which fails.
    loader.LoadSceneText("scenes/Shot.json", R"({"objects": [
      {"id": "sparks", "name": "Sparks", "components": [{"type": "ParticleSystem", "playOnAwake": false,
        "emissionRate": 0, "startLifetime": 9}]},
      {"name": "Trail", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 0,
        "onPlay": [{"target": "#sparks", "component": "ParticleSystem", "method": "Emit", "argument": 3},
                   {"target": "#sparks", "component": "ParticleSystem", "method": "Emit", "argument": -1}]}]}
    ]})");
    // A mistake in the scene text surfaces here and not later as a wrong count.
    loader.ThrowIfErrors();
    ParticleSystem* sparks = nullptr;
    ParticleSystem* trail = nullptr;
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>())
        (system->gameObject().name() == "Sparks" ? sparks : trail) = system;
    ASSERT_TRUE(sparks && trail);

    world.Step(1.0 / 60);
    EXPECT_EQ(sparks->particleCount(), 0) << "nothing runs before a play";
    trail->Play();
    trail->Play();
    EXPECT_TRUE(trail->isPlaying());
    // Each play emits 3 before its second call fails, so two plays give 6 sparks and two logged
    // exceptions. The failure stops neither the trail nor its next play.
    EXPECT_EQ(sparks->particleCount(), 6);
    EXPECT_EQ(log.OfType(LogType::Exception).size(), 2u);
}

} // namespace
} // namespace ember
