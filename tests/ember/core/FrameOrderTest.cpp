// The order of the frame: every call-back and every module phase, Start before the first Update, fixed steps,
// and a throwing call-back that is logged while the frame goes on.
#include "support/Fields.h"
#include "support/LogCapture.h"

#include "ember/core/ApplicationError.h"
#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace ember {
namespace {

// One log for all probes and the PhaseRecorder, so that a single comparison shows how call-backs
// of different objects and the phases interleave. It outlives each test, which is why the fixture
// and the cases clear it.
std::vector<std::string> frameLog;

void Note(const Object& who, const char* what) { frameLog.push_back(who.name() + "." + what); }

// Picks one object's entries in their logged order. The dot belongs to the prefix: "Late" matches
// "Late.Update" but would not match an object called "Later".
std::vector<std::string> EntriesOf(const std::string& name) {
    std::vector<std::string> found;
    for (const std::string& e : frameLog)
        if (e.rfind(name + ".", 0) == 0) found.push_back(e);
    return found;
}

class ProbeOrder : public Behaviour {
    EMBER_TYPE(ProbeOrder, Behaviour)
protected:
    void Awake() override { Note(*this, "Awake"); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    // Both routines wait before their first note, so starting them here adds nothing to the log
    // between "Start" and "Update".
    void Start() override {
        Note(*this, "Start");
        StartCoroutine(CO_EveryFrame());
        StartCoroutine(CO_EveryEndOfFrame());
    }
    void FixedUpdate() override { Note(*this, "FixedUpdate"); }
    void Update() override { Note(*this, "Update"); }
    void LateUpdate() override { Note(*this, "LateUpdate"); }
    void OnGUI() override { Note(*this, "OnGUI"); }
    void OnDisable() override { Note(*this, "OnDisable"); }

private:
    Coroutine CO_EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note(*this, "routine");
        }
    }
    Coroutine CO_EveryEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            Note(*this, "endOfFrame");
        }
    }
};
EMBER_DEFINE_TYPE(ProbeOrder)
void ProbeOrder::Describe(TypeBuilder<ProbeOrder>&) {}

// Inherits every call-back of ProbeOrder and overrides none: the frame loop must still reach them.
class ProbeOrderHeir : public ProbeOrder {
    EMBER_TYPE(ProbeOrderHeir, ProbeOrder)
};
EMBER_DEFINE_TYPE(ProbeOrderHeir)
void ProbeOrderHeir::Describe(TypeBuilder<ProbeOrderHeir>&) {}

// Overrides one per-frame call-back only.
class ProbeLateOnly : public Behaviour {
    EMBER_TYPE(ProbeLateOnly, Behaviour)
protected:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};
EMBER_DEFINE_TYPE(ProbeLateOnly)
void ProbeLateOnly::Describe(TypeBuilder<ProbeLateOnly>&) {}

// Creates an object with a ProbeOrder during its first Update.
class ProbeSpawner : public Behaviour {
    EMBER_TYPE(ProbeSpawner, Behaviour)
protected:
    // The flag is set before the object is created, and it limits the spawner to one object
    // however many frames run.
    void Update() override {
        if (spawned_) return;
        spawned_ = true;
        GameObject::Create("Late").AddComponent<ProbeOrder>();
    }

private:
    bool spawned_ = false;
};
EMBER_DEFINE_TYPE(ProbeSpawner)
void ProbeSpawner::Describe(TypeBuilder<ProbeSpawner>& type) { EMBER_FIELD(type, Runtime, spawned_); }

// Notes its Update; in one chosen frame it switches the behaviours it was given on and off, or destroys one.
class ProbeSwitcher : public Behaviour {
    EMBER_TYPE(ProbeSwitcher, Behaviour)
public:
    std::vector<std::pair<Behaviour*, bool>> switches;
    GameObject* destroy = nullptr;

protected:
    void Update() override {
        Note(*this, "Update");
        for (auto [target, on] : switches) target->SetEnabled(on);
        switches.clear();
        if (destroy) DestroyImmediate(*destroy);
        destroy = nullptr;
    }
};
EMBER_DEFINE_TYPE(ProbeSwitcher)
void ProbeSwitcher::Describe(TypeBuilder<ProbeSwitcher>&) {}

class ProbeClock : public Behaviour {
    EMBER_TYPE(ProbeClock, Behaviour)
public:
    // Both lists are filled from the same Time::deltaTime(); they differ because it reads the
    // fixed step inside FixedUpdate and the frame's length inside Update.
    std::vector<float> fixedDeltas;
    std::vector<float> updateDeltas;

protected:
    void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    void Update() override { updateDeltas.push_back(Time::deltaTime()); }
};
EMBER_DEFINE_TYPE(ProbeClock)
void ProbeClock::Describe(TypeBuilder<ProbeClock>&) {}

// Throws from the call-back named by its editor field.
class ProbeThrower : public Behaviour {
    EMBER_TYPE(ProbeThrower, Behaviour)
protected:
    void Awake() override { ThrowIf("Awake"); }
    void OnEnable() override { ThrowIf("OnEnable"); }
    void Start() override {
        // Started before the possible throw, so the "Start" case still leaves this routine running
        // and expects one routine left, like the cases beside it.
        StartCoroutine(CO_ThrowLater());
        ThrowIf("Start");
    }
    void FixedUpdate() override { ThrowIf("FixedUpdate"); }
    void Update() override { ThrowIf("Update"); }
    void LateUpdate() override { ThrowIf("LateUpdate"); }
    void OnGUI() override { ThrowIf("OnGUI"); }

private:
    void ThrowIf(const std::string& callback) {
        if (throwIn_ == callback) throw ApplicationError("boom in " + callback);
    }
    // Throws at the earliest in the frame after Start. The exception leaves the loop and ends the
    // coroutine, so the "routine" case logs once and not once a frame.
    Coroutine CO_ThrowLater() {
        for (;;) {
            co_await NextFrame{};
            ThrowIf("routine");
        }
    }
    // Must be set before Awake runs, or the "Awake" and "OnEnable" cases would find it empty and
    // not throw.
    std::string throwIn_;
};
EMBER_DEFINE_TYPE(ProbeThrower)
void ProbeThrower::Describe(TypeBuilder<ProbeThrower>& type) { EMBER_FIELD(type, Editor, throwIn_); }

// Takes one system's row in each phase and notes the phase when it runs.
class PhaseRecorder final : public FrameSystem {
public:
    explicit PhaseRecorder(World& world) : world_(world) {
        for (auto [id, name] : kRows) world_.AddSystem(id, *this);
    }
    ~PhaseRecorder() override { world_.RemoveSystem(*this); }
    void Run(FramePhase phase) override {
        for (auto [id, name] : kRows)
            if (FramePhaseOf(id) == phase) frameLog.push_back(std::string("[") + name + "]");
    }

private:
    static constexpr std::pair<FrameSystemId, const char*> kRows[] = {
        {FrameSystemId::Physics, "FixedStep"},
        {FrameSystemId::Input, "Input"},
        {FrameSystemId::Tweens, "Tweens"},
        {FrameSystemId::Animation, "Animation"},
        {FrameSystemId::ParticleSimulation, "Particles"},
        {FrameSystemId::Cameras, "Render"},
        {FrameSystemId::GuiPass, "GUI"},
        {FrameSystemId::ParticleDelivery, "EndOfFrameDelivery"},
    };
    World& world_;
};

// Notes its name when it runs; may add another system while it does.
class NamedSystem final : public FrameSystem {
public:
    NamedSystem(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~NamedSystem() override { world_.RemoveSystem(*this); }
    void Run(FramePhase) override {
        frameLog.push_back(name_);
        if (adding_) {
            world_.AddSystem(addId_, *adding_);
            adding_ = nullptr;
        }
    }
    void AddWhileRunning(FrameSystemId id, NamedSystem& other) {
        addId_ = id;
        adding_ = &other;
    }

private:
    World& world_;
    std::string name_;
    FrameSystemId addId_ = FrameSystemId::Input;
    NamedSystem* adding_ = nullptr;
};

// 0.02 s frames: exactly one fixed step each at the default fixed step.
constexpr double kFrame = 0.02;

class FrameOrderTest : public ::testing::Test {
protected:
    FrameOrderTest() { frameLog.clear(); }
    testing_support::TestWorld world;
};

TEST_F(FrameOrderTest, CallBacksAndPhasesFollowTheFrameOrderInCreationOrder) {
    PhaseRecorder phases(world);
    GameObject::Create("A").AddComponent<ProbeOrder>();
    GameObject::Create("B").AddComponent<ProbeOrder>();
    EXPECT_EQ(frameLog, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    // The first frame: nothing has started, so no FixedUpdate; the routines started in Start wait for the next
    // frame, the end-of-frame ones resume in this one.
    frameLog.clear();
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"[FixedStep]", "[Input]", "A.Start", "B.Start", "A.Update",
                                                  "B.Update", "[Tweens]", "[Animation]", "A.LateUpdate", "B.LateUpdate",
                                                  "[Particles]", "[Render]", "[GUI]", "A.OnGUI", "B.OnGUI",
                                                  "A.endOfFrame", "B.endOfFrame", "[EndOfFrameDelivery]"}));

    for (int frame = 2; frame <= 3; ++frame) {
        frameLog.clear();
        world.Step(kFrame);
        EXPECT_EQ(frameLog,
                  (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "[FixedStep]",  "[Input]",
                                            "A.Update",      "B.Update",      "A.routine",    "B.routine",
                                            "[Tweens]",      "[Animation]",   "A.LateUpdate", "B.LateUpdate",
                                            "[Particles]",   "[Render]",      "[GUI]",        "A.OnGUI",
                                            "B.OnGUI",       "A.endOfFrame",  "B.endOfFrame", "[EndOfFrameDelivery]"}))
            << "frame " << frame;
    }
    EXPECT_TRUE(world.log.entries.empty());
}

// Within a phase systems take the turns of the frame order, whatever order a world made them in; one made while its
// phase runs takes this pass if its turn is still to come, else the next frame's.
TEST_F(FrameOrderTest, SystemsOfAPhaseRunInTheTurnsOfTheFrameOrder) {
    NamedSystem pointer(world, "UiPointer"), input(world, "Input"), late(world, "late UiPointer"),
        early(world, "late Input");
    world.AddSystem(FrameSystemId::UiPointer, pointer);
    world.AddSystem(FrameSystemId::Input, input);
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"Input", "UiPointer"}));

    frameLog.clear();
    input.AddWhileRunning(FrameSystemId::UiPointer, late);
    pointer.AddWhileRunning(FrameSystemId::Input, early);
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"Input", "UiPointer", "late UiPointer"}));
    frameLog.clear();
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"Input", "late Input", "UiPointer", "late UiPointer"}));
}

TEST_F(FrameOrderTest, InheritedAndSingleOverriddenCallBacksAreCalled) {
    GameObject::Create("Heir").AddComponent<ProbeOrderHeir>();
    GameObject::Create("Late").AddComponent<ProbeLateOnly>();
    world.Step(kFrame);
    // The first step only gets both objects started. FixedUpdate reaches a behaviour from the
    // frame after its Start, so the check needs the second step.
    frameLog.clear();
    world.Step(kFrame);
    for (const char* callback : {"FixedUpdate", "Update", "LateUpdate", "OnGUI"}) {
        const auto heir = EntriesOf("Heir");
        EXPECT_NE(std::find(heir.begin(), heir.end(), std::string("Heir.") + callback), heir.end()) << callback;
    }
    EXPECT_EQ(EntriesOf("Late"), std::vector<std::string>{"Late.LateUpdate"});
}

TEST_F(FrameOrderTest, StartPrecedesFirstUpdateAndWaitsANextFrameForObjectsCreatedDuringUpdate) {
    GameObject::Create("Spawner").AddComponent<ProbeSpawner>();
    ProbeOrder& off = GameObject::Create("Off").AddComponent<ProbeOrder>();
    // Switched off after OnEnable but before any frame, so OnDisable is logged while Start is
    // still outstanding.
    off.SetEnabled(false);

    world.Step(kFrame);
    // Awake and OnEnable at once, inside the spawner's Update; nothing else in the frame it was born in.
    EXPECT_EQ(EntriesOf("Late"), (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    EXPECT_EQ(EntriesOf("Off"), (std::vector<std::string>{"Off.Awake", "Off.OnEnable", "Off.OnDisable"}));

    frameLog.clear();
    world.Step(kFrame);
    // No FixedUpdate, since that part of the frame was over before Start ran, and no "routine",
    // since that one waits for the next frame.
    EXPECT_EQ(EntriesOf("Late"), (std::vector<std::string>{"Late.Start", "Late.Update", "Late.LateUpdate", "Late.OnGUI",
                                                           "Late.endOfFrame"}));
    EXPECT_TRUE(EntriesOf("Off").empty()) << "a disabled behaviour does not start";

    frameLog.clear();
    // OnEnable is logged by this call, before the step. The Start that was held back follows in
    // the first frame that finds the behaviour enabled.
    off.SetEnabled(true);
    world.Step(kFrame);
    EXPECT_EQ(EntriesOf("Off"), (std::vector<std::string>{"Off.OnEnable", "Off.Start", "Off.Update", "Off.LateUpdate",
                                                          "Off.OnGUI", "Off.endOfFrame"}));
    // This is Late's second full frame, so a repeated Start would show here.
    const auto late = EntriesOf("Late");
    EXPECT_EQ(std::count(late.begin(), late.end(), "Late.Start"), 0) << "Start runs once";
}

// Within one Update pass: a behaviour switched on further along is called, one switched off or destroyed before
// its turn is not, and one switched off and on again behind the pass is not called twice.
TEST_F(FrameOrderTest, BehavioursSwitchedDuringAPassAreCalledAsTheirStateIsWhenItReachesThem) {
    std::vector<ProbeSwitcher*> probes;
    for (const char* name : {"A", "Switch", "B", "C", "D", "E"})
        probes.push_back(&GameObject::Create(name).AddComponent<ProbeSwitcher>());
    ProbeSwitcher& a = *probes[0];
    ProbeSwitcher& switcher = *probes[1];
    world.Step(kFrame);
    probes[3]->SetEnabled(false);
    world.Step(kFrame);

    switcher.switches = {{probes[2], false}, {probes[3], true}, {&a, false}, {&a, true}, {&switcher, false}};
    switcher.destroy = &probes[4]->gameObject();
    frameLog.clear();
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"A.Update", "Switch.Update", "C.Update", "E.Update"}));

    frameLog.clear();
    world.Step(kFrame);
    EXPECT_EQ(frameLog, (std::vector<std::string>{"A.Update", "C.Update", "E.Update"}));
}

TEST_F(FrameOrderTest, FixedStepsCatchUpWithTheFrameAndReadTheFixedDelta) {
    ProbeClock& clock = GameObject::Create("Clock").AddComponent<ProbeClock>();
    world.Step(kFrame); // starts the clock
    // The starting frame is dropped from the lists. Its 0.02 s made exactly one fixed step, so no
    // time is carried into the sums below.
    clock.fixedDeltas.clear();
    clock.updateDeltas.clear();

    world.Step(0.05); // two fixed steps, 0.01 s left over
    EXPECT_EQ(clock.fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    EXPECT_EQ(clock.updateDeltas, (std::vector<float>{0.05f}));
    world.Step(0.01); // the left-over and this frame make one more step
    EXPECT_EQ(clock.fixedDeltas.size(), 3u);
    // The step before used up the whole 0.02 s, so this 0.01 s is not enough for another one and
    // the count stays at 3.
    world.Step(0.01);
    EXPECT_EQ(clock.fixedDeltas.size(), 3u);

    // A frame longer than the cap advances the game clock by the cap only.
    const float before = Time::time();
    world.Step(1.0);
    EXPECT_FLOAT_EQ(Time::time() - before, Time::maximumDeltaTime());
    EXPECT_FLOAT_EQ(clock.updateDeltas.back(), Time::maximumDeltaTime());
}

TEST_F(FrameOrderTest, AFrameRunsABoundedNumberOfFixedStepsAndDropsTheRest) {
    ProbeClock& clock = GameObject::Create("Clock").AddComponent<ProbeClock>();
    // Runs at the default step first, because a clock that has not started gets no FixedUpdate and
    // the count below would be short.
    world.Step(kFrame);
    Time::SetFixedDeltaTime(Time::kMinFixedDeltaTime);
    clock.fixedDeltas.clear();

    world.Step(1.0); // a third of a second of game time would be 333 steps
    EXPECT_EQ(clock.fixedDeltas.size(), size_t(Time::kMaxFixedStepsPerFrame));
    clock.fixedDeltas.clear();
    // At a step of 0.001 s this frame holds ten whole steps and half of another. The half keeps
    // rounding from turning ten into nine or eleven, and any backlog still owed would push the
    // count above ten.
    world.Step(0.0105); // what the capped frame left over is gone, not owed
    EXPECT_EQ(clock.fixedDeltas.size(), 10u);

    // Zero, two values under the minimum (0.0009 only just), one that is too long, and NaN. NaN
    // compares false with every number, so a test for "too small or too large" alone would let it
    // through.
    for (const float seconds : {0.0f, 1e-30f, 0.0009f, 1.5f, NAN})
        EXPECT_THROW(Time::SetFixedDeltaTime(seconds), std::invalid_argument) << seconds;
    // A refused value leaves the setting as it was.
    EXPECT_EQ(Time::fixedDeltaTime(), Time::kMinFixedDeltaTime);
}

TEST_F(FrameOrderTest, AThrowingCallBackIsLoggedAsAnExceptionAndTheFrameGoesOn) {
    struct Case {
        const char* callback;
        size_t logged; // over three frames
        size_t routinesLeft;
    };
    const Case cases[] = {{"Awake", 1, 1},  {"OnEnable", 1, 1},   {"Start", 1, 1}, {"FixedUpdate", 2, 1},
                          {"Update", 3, 1}, {"LateUpdate", 3, 1}, {"OnGUI", 3, 1}, {"routine", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        ember::World caseWorld;
        testing_support::LogCapture caseLog;
        frameLog.clear();
        caseWorld.BeginConstruction();
        GameObject& go = GameObject::Create("Thrower");
        testing_support::SetField<std::string>(go.AddComponent<ProbeThrower>(), "throwIn", c.callback);
        caseWorld.EndConstruction();
        GameObject::Create("Witness").AddComponent<ProbeOrder>();

        for (int frame = 0; frame < 3; ++frame) caseWorld.Step(kFrame);

        const auto exceptions = caseLog.OfType(LogType::Exception);
        ASSERT_EQ(exceptions.size(), c.logged);
        EXPECT_EQ(exceptions[0].message, std::string("ApplicationError: boom in ") + c.callback);
        EXPECT_EQ(exceptions[0].stackTrace, std::string("at ProbeThrower.") + c.callback + "() on Thrower");
        EXPECT_EQ(caseLog.entries.size(), c.logged) << "nothing else is logged";
        const auto witness = EntriesOf("Witness");
        EXPECT_EQ(std::count(witness.begin(), witness.end(), "Witness.Update"), 3);
        EXPECT_EQ(std::count(witness.begin(), witness.end(), "Witness.endOfFrame"), 3);
        EXPECT_EQ(caseWorld.RoutineCount(), c.routinesLeft + 2) << "a throwing routine ends, others go on";
    }
}

} // namespace
} // namespace ember
