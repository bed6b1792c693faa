// The way out of the scene: destroys carried out after LateUpdate with OnDisable then OnDestroy down the
// hierarchy and every Ref null afterwards; deactivation that stops routines.
#include "support/Fields.h"

#include "ember/core/NullReferenceError.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ember {
namespace {

// Every probe in this file writes here. It sits at namespace scope so that it outlives any World,
// which lets a test read what a world's destructor delivered after that world is gone.
std::vector<std::string> lifeLog;

class ProbeLife : public Behaviour {
    EMBER_TYPE(ProbeLife, Behaviour)
public:
    int routineSteps = 0;
    void RunCounter() { StartCoroutine(CO_Count()); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The entry carries the object's name and not the component's, so two probes on one object
    // leave identical entries: Child with two probes shows "Child.OnDestroy" twice.
    void Note(const char* what) { lifeLog.push_back(name() + "." + what); }

private:
    Coroutine CO_Count() {
        for (;;) {
            // The wait stands before the count, so a routine started between frames has counted
            // nothing yet and routineSteps then equals the number of Steps taken since.
            co_await NextFrame{};
            ++routineSteps;
        }
    }
};
EMBER_DEFINE_TYPE(ProbeLife)
void ProbeLife::Describe(TypeBuilder<ProbeLife>& type) { EMBER_FIELD(type, Runtime, routineSteps); }

// Start is logged only by this subclass, so tests that use plain ProbeLife have no Start entries
// in their expected logs.
class ProbeStarter : public ProbeLife {
    EMBER_TYPE(ProbeStarter, ProbeLife)
protected:
    void Start() override { Note("Start"); }
};
EMBER_DEFINE_TYPE(ProbeStarter)
void ProbeStarter::Describe(TypeBuilder<ProbeStarter>&) {}

// Destroys its target during its first Update.
class ProbeDestroyer : public Behaviour {
    EMBER_TYPE(ProbeDestroyer, Behaviour)
protected:
    void Update() override {
        // Get() gives null once the target is gone, so later Updates do nothing. Destroy only
        // marks the target here: its LateUpdate still runs in the same frame.
        if (GameObject* t = target_.Get()) Destroy(*t);
    }

private:
    // Tests fill this private field through the type's description, where it goes by "target"
    // without the trailing underscore.
    Ref<GameObject> target_;
};
EMBER_DEFINE_TYPE(ProbeDestroyer)
void ProbeDestroyer::Describe(TypeBuilder<ProbeDestroyer>& type) { EMBER_FIELD(type, Editor, target_); }

// Takes another object down with it.
class ProbeChain : public Behaviour {
    EMBER_TYPE(ProbeChain, Behaviour)
protected:
    void OnDestroy() override {
        // Logged before the victim is destroyed, so the victim's own entries follow this one.
        lifeLog.push_back(name() + ".OnDestroy");
        if (GameObject* v = victim_.Get()) DestroyImmediate(*v);
    }

private:
    Ref<GameObject> victim_;
};
EMBER_DEFINE_TYPE(ProbeChain)
void ProbeChain::Describe(TypeBuilder<ProbeChain>& type) { EMBER_FIELD(type, Editor, victim_); }

// Puts two marks in lifeLog, one from the particle phase and one from the render phase, so that a
// test can see that destroys fall between them. It unregisters itself when it ends, so it must end
// before the world it refers to.
class DestroyBracket final : public FrameSystem {
public:
    explicit DestroyBracket(World& world) : world_(world) {
        world_.AddSystem(FrameSystemId::ParticleSimulation, *this);
        world_.AddSystem(FrameSystemId::Cameras, *this);
    }
    ~DestroyBracket() override { world_.RemoveSystem(*this); }
    void Run(FramePhase phase) override {
        // Anything but Particles is written as "[Render]", which holds only while the constructor
        // registers for these two systems. A third registration would need its own mark.
        lifeLog.push_back(phase == FramePhase::Particles ? "[Particles]" : "[Render]");
    }

private:
    World& world_;
};

GameObject& Child(const std::string& name, GameObject& parent) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetParent(&parent.transform());
    return go;
}

class LifecycleTest : public ::testing::Test {
protected:
    // The log is shared by all tests in the process, so each new fixture starts it empty.
    LifecycleTest() { lifeLog.clear(); }
    testing_support::TestWorld world;
};

// The tree is Root > Child > Grand > Sleeper. The whole hierarchy hears OnDisable before any of it
// hears OnDestroy, and in both passes a parent comes before its child.
TEST_F(LifecycleTest, DestroyRunsAfterLateUpdateDownTheHierarchyAndLeavesEveryRefNull) {
    GameObject& root = GameObject::Create("Root");
    GameObject& child = Child("Child", root);
    GameObject& grand = Child("Grand", child);
    GameObject& sleeper = Child("Sleeper", grand);
    sleeper.SetActive(false);
    root.AddComponent<ProbeLife>();
    child.AddComponent<ProbeLife>();
    // This probe is awoken and enabled as it is added, so its OnDisable comes here and is wiped
    // with the log below. At the destroy it gets OnDestroy alone, which is why Child has one
    // OnDisable but two OnDestroy entries.
    child.AddComponent<ProbeLife>().SetEnabled(false);
    grand.AddComponent<ProbeLife>();
    sleeper.AddComponent<ProbeLife>(); // never active: neither awoken nor told of its end
    GameObject& keeper = GameObject::Create("Keeper");
    auto& destroyer = keeper.AddComponent<ProbeDestroyer>();
    testing_support::SetField(destroyer, "target", Ref<GameObject>(root));

    std::vector<Ref<Object>> doomed;
    // Refs are gathered while the objects still stand, because component lists cannot be read
    // afterwards. Four objects, their four Transforms and five probes make 13 refs.
    for (GameObject* go : {&root, &child, &grand, &sleeper}) {
        doomed.emplace_back(*go);
        for (const auto& c : go->components()) doomed.emplace_back(*c);
    }
    DestroyBracket bracket(world);
    lifeLog.clear();

    // One Step covers it all: Keeper's Update asks for the destroy, LateUpdate still reaches the
    // doomed objects, and they go between the two marks.
    world.Step(1.0 / 60);
    EXPECT_EQ(lifeLog,
              (std::vector<std::string>{"Root.LateUpdate", "Child.LateUpdate", "Grand.LateUpdate", "[Particles]",
                                        "Root.OnDisable", "Child.OnDisable", "Grand.OnDisable",                    //
                                        "Root.OnDestroy", "Child.OnDestroy", "Child.OnDestroy", "Grand.OnDestroy", //
                                        "[Render]"}));
    for (const Ref<Object>& ref : doomed) {
        EXPECT_TRUE(ref == nullptr);
        EXPECT_THROW(ref->name(), NullReferenceError);
    }
    // Nobody assigned null to this field; a Ref reads null by itself once its object is destroyed.
    EXPECT_TRUE(testing_support::Field<Ref<GameObject>>(destroyer, "target") == nullptr);
    EXPECT_EQ(FindObjectOfType<ProbeLife>(), nullptr);
    EXPECT_EQ(world.RootObjects(), (std::vector<GameObject*>{&keeper}));
    EXPECT_TRUE(world.log.entries.empty());
}

TEST_F(LifecycleTest, DestroyingAChildDetachesItAndAComponentLeavesItsObject) {
    GameObject& root = GameObject::Create("Root");
    GameObject& first = Child("First", root);
    GameObject& second = Child("Second", root);
    auto& probe = root.AddComponent<ProbeLife>();
    // After the Step the plain references to these two are dangling, so only the Refs may be asked
    // about them.
    const Ref<GameObject> firstRef(first);
    const Ref<ProbeLife> probeRef(probe);

    Destroy(first);
    Destroy(probe);
    EXPECT_TRUE(firstRef && probeRef) << "nothing goes before the frame's destroy point";
    world.Step(1.0 / 60);
    EXPECT_TRUE(firstRef == nullptr);
    EXPECT_TRUE(probeRef == nullptr);
    // Second moves up from index 1 to 0 when First leaves the list.
    ASSERT_EQ(root.transform().childCount(), 1);
    EXPECT_EQ(&root.transform().GetChild(0), &second.transform());
    EXPECT_EQ(root.components().size(), 1u) << "the Transform stays";
    // The log was not cleared after setup, so it starts at Awake. Root.LateUpdate shows that a
    // component marked for destruction still works through its last frame.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Root.LateUpdate", "Root.OnDisable",
                                                 "Root.OnDestroy"}));

    DestroyImmediate(second);
    EXPECT_EQ(root.transform().childCount(), 0);
}

TEST_F(LifecycleTest, ADestroyInsideOnDestroyTakesEffectAndTheSceneStillClears) {
    {
        // A world of its own inside a block, so that its end can be watched too. While it lives,
        // GameObject::Create builds in it and not in the fixture's world.
        ember::World scene;
        GameObject& first = GameObject::Create("First");
        GameObject& second = GameObject::Create("Second");
        GameObject& inner = Child("Inner", first);
        testing_support::SetField(first.AddComponent<ProbeChain>(), "victim", Ref<GameObject>(second));
        // Inner names itself as victim while it is already going down with First. The request must
        // neither recurse nor bring a second OnDestroy.
        testing_support::SetField(inner.AddComponent<ProbeChain>(), "victim", Ref<GameObject>(inner));
        second.AddComponent<ProbeLife>();
        const Ref<GameObject> secondRef(second);
        lifeLog.clear();
        DestroyImmediate(first);
        EXPECT_TRUE(secondRef == nullptr);
        // Second is finished completely, OnDisable and OnDestroy, inside First's OnDestroy and
        // before Inner's turn. ProbeChain does not log OnDisable, so First and Inner show
        // OnDestroy only.
        EXPECT_EQ(lifeLog, (std::vector<std::string>{"First.OnDestroy", "Second.OnDisable", "Second.OnDestroy",
                                                     "Inner.OnDestroy"}));
        EXPECT_TRUE(scene.RootObjects().empty());

        // A component whose OnDestroy takes its own object: each call-back once.
        GameObject& host = GameObject::Create("Host");
        auto& chain = host.AddComponent<ProbeChain>();
        testing_support::SetField(chain, "victim", Ref<GameObject>(host));
        host.AddComponent<ProbeLife>();
        lifeLog.clear();
        DestroyImmediate(chain);
        // The first entry is the chain's, the other two are ProbeLife's. If destroying the host
        // called the chain again, a third "Host.OnDestroy" would appear.
        EXPECT_EQ(lifeLog, (std::vector<std::string>{"Host.OnDestroy", "Host.OnDisable", "Host.OnDestroy"}));
        EXPECT_TRUE(scene.RootObjects().empty());

        // The world's end clears the scene root by root while one root's OnDestroy takes the next.
        GameObject& a = GameObject::Create("A");
        GameObject& b = GameObject::Create("B");
        testing_support::SetField(a.AddComponent<ProbeChain>(), "victim", Ref<GameObject>(b));
        b.AddComponent<ProbeLife>();
        lifeLog.clear();
    }
    // Read after the closing brace because the world's destructor makes these calls. B is a root
    // too, yet it is told only once, since A's OnDestroy has already taken it.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"A.OnDestroy", "B.OnDisable", "B.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivationStopsRoutinesAndDisablingDoesNot) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = Child("Child", parent);
    auto& deactivated = child.AddComponent<ProbeLife>();
    auto& disabled = GameObject::Create("Other").AddComponent<ProbeLife>();
    deactivated.RunCounter();
    disabled.RunCounter();
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    ASSERT_EQ(deactivated.routineSteps, 2);
    ASSERT_EQ(world.RoutineCount(), 2u);

    lifeLog.clear();
    // Only the parent is switched off. The child keeps its own flag, so activeSelf stays true
    // while activeInHierarchy turns false.
    parent.SetActive(false);
    disabled.SetEnabled(false);
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Child.OnDisable", "Other.OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The deactivated object's routine is dropped at once, without waiting for a Step; the one
    // left belongs to the disabled behaviour.
    EXPECT_EQ(world.RoutineCount(), 1u);
    world.Step(1.0 / 60);
    EXPECT_EQ(deactivated.routineSteps, 2);
    EXPECT_EQ(disabled.routineSteps, 3) << "a disabled behaviour's routines go on";

    parent.SetActive(true);
    world.Step(1.0 / 60);
    EXPECT_EQ(deactivated.routineSteps, 2) << "a stopped routine stays stopped";
    EXPECT_TRUE(deactivated.isActiveAndEnabled());

    // A routine cannot start on an inactive object: an error, and a handle that names nothing.
    parent.SetActive(false);
    EXPECT_FALSE(deactivated.StartCoroutine([]() -> Coroutine { co_return; }()));
    const auto errors = world.log.OfType(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "A routine cannot start on Child: the object is inactive (Child)");
}

TEST_F(LifecycleTest, FirstActivationAwakensOnceAndToggleDeliversEnableAndDisable) {
    GameObject& go = GameObject::Create("Late");
    go.SetActive(false);
    go.AddComponent<ProbeLife>();
    EXPECT_TRUE(lifeLog.empty()) << "no Awake while inactive";
    go.SetActive(true);
    go.SetActive(false);
    go.SetActive(true);
    // Awake comes with the first activation and not with AddComponent; the second activation
    // brings OnEnable alone.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnEnable"}));
}

TEST_F(LifecycleTest, AConstructionDeliversToComponentsItAddsToOlderObjects) {
    GameObject& older = GameObject::Create("Older");
    GameObject& asleep = GameObject::Create("Asleep");
    asleep.SetActive(false);
    world.BeginConstruction();
    older.AddComponent<ProbeStarter>();
    asleep.AddComponent<ProbeStarter>();
    GameObject::Create("New").AddComponent<ProbeStarter>();
    EXPECT_TRUE(lifeLog.empty()) << "nothing before the construction ends";
    world.EndConstruction();
    // Call-backs held back during the construction go object by object, Awake then OnEnable, with
    // Older ahead of New. Asleep is passed over because it is inactive.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Older.Awake", "Older.OnEnable", "New.Awake", "New.OnEnable"}));

    lifeLog.clear();
    world.Step(1.0 / 60);
    // Both Starts come before the first LateUpdate of either object.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Older.Start", "New.Start", "Older.LateUpdate", "New.LateUpdate"}));
    lifeLog.clear();
    asleep.SetActive(true);
    // No Start here: it waits for the next frame, and no Step follows the activation.
    EXPECT_EQ(lifeLog, (std::vector<std::string>{"Asleep.Awake", "Asleep.OnEnable"}));
}

// An editor's world builds, clones, toggles and destroys objects without running any of their code, yet each
// behaviour stands enabled as it would be, so what draws still draws.
TEST_F(LifecycleTest, AFrozenWorldRunsNoCallBackButKeepsBehavioursEnabled) {
    world.Freeze();
    GameObject& go = GameObject::Create("Frozen");
    ProbeLife& life = go.AddComponent<ProbeLife>();
    EXPECT_TRUE(life.isActiveAndEnabled());
    GameObject& copy = Instantiate(go);
    go.SetActive(false);
    EXPECT_FALSE(life.isActiveAndEnabled());
    go.SetActive(true);
    world.DestroyImmediate(go);
    world.DestroyImmediate(copy);
    // A streamed message is evaluated only when the expectation fails, so front() is never called
    // on an empty log.
    EXPECT_TRUE(lifeLog.empty()) << lifeLog.front();
}

} // namespace
} // namespace ember
