/*
 * Checks LevelEvent, an ordered list of handlers without arguments, and the level start event that
 * EventManager raises. The tests subscribe member functions, raise the event and compare the
 * shared log with the expected order. They cover removal, changes made during a raise, exceptions
 * and destroyed targets. The last test uses a static event that outlives it, so it must
 * unsubscribe its local listener.
 */
#include "game/framework/events/EventManager.h"
#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvane::Core::EventManager;
using Orvane::Core::LevelEvent;

namespace {

std::vector<std::string> calls;

// The name tells two listeners apart in the log. Other gives the same target a second method, so
// handler equality can be checked on both parts.
struct Listener {
    std::string name;
    void Handle() { calls.push_back(name); }
    void Other() { calls.push_back(name + "-other"); }
};

class ProbeLevelListener : public ember::Behaviour {
    EMBER_TYPE(ProbeLevelListener, ember::Behaviour)
public:
    void Handle() { calls.push_back("component"); }
};

// Each test has its own LevelEvent, while the log is shared by the file and has to be cleared in
// SetUp.
class LevelEventTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    LevelEvent event;
};

} // namespace

EMBER_DEFINE_TYPE(ProbeLevelListener)
void ProbeLevelListener::Describe(ember::TypeBuilder<ProbeLevelListener>&) {}

TEST_F(LevelEventTest, RaisesInSubscriptionOrderOncePerSubscription) {
    Listener a{"A"}, b{"B"};
    event.Raise();
    EXPECT_TRUE(calls.empty()) << "no subscribers, no effect";

    event.Subscribe(&a, &Listener::Handle);
    event.Subscribe(&b, &Listener::Handle);
    event.Subscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A"}));

    calls.clear();
    // From A, B, A the last A goes, leaving A, B. Removing the first one would leave B, A, so the
    // order shows which entry was taken.
    event.Unsubscribe(&a, &Listener::Handle);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"})) << "the most recently appended equal handler goes";

    calls.clear();
    event.Unsubscribe(&b, &Listener::Other);
    event.Unsubscribe(&a, &Listener::Other);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"})) << "same target, other method: not equal";
}

TEST_F(LevelEventTest, ChangesDuringARaiseCountFromTheNextRaise) {
    struct SelfChanger {
        LevelEvent* event;
        // Held inside the changer so that its address stays valid for the second raise, after
        // Handle has returned.
        Listener late{"late"};
        void Handle() {
            calls.push_back("changer");
            event->Unsubscribe(this, &SelfChanger::Handle);
            event->Subscribe(&late, &Listener::Handle);
        }
    } changer{&event};
    Listener after{"after"};
    event.Subscribe(&changer, &SelfChanger::Handle);
    event.Subscribe(&after, &Listener::Handle);
    // The changer removes itself and appends "late" while the raise is running. This raise still
    // calls the two original handlers; the next one sees the changed list: after, late.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"changer", "after"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST_F(LevelEventTest, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
    struct Thrower {
        void Handle() { throw std::runtime_error("boom"); }
    } thrower;
    Listener after{"after"};
    event.Subscribe(&thrower, &Thrower::Handle);
    event.Subscribe(&after, &Listener::Handle);
    // The exception passes out of Raise unchanged, and the handler behind the thrower is not
    // called.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LevelEventTest, HandlersOfDestroyedObjectsAreDroppedAfterASceneReload) {
    testing_support::TestWorld world;
    ember::SceneManager::RegisterScene("ProbeLevelScene", [this] {
        auto& l = ember::GameObject::Create("listener").AddComponent<ProbeLevelListener>();
        event.Subscribe(&l, &ProbeLevelListener::Handle);
    });
    ember::SceneManager::LoadScene("ProbeLevelScene");
    // The scene function runs on each load, so the second load subscribes a new listener while the
    // entry of the replaced one stays. The count is 2 until Raise meets the dead target and drops
    // it.
    ember::SceneManager::LoadScene("ProbeLevelScene");
    EXPECT_EQ(event.Count(), 2u);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"component"})) << "only the live scene's handler runs";
    EXPECT_EQ(event.Count(), 1u);
}

TEST_F(LevelEventTest, TheLevelNumberIsNotPassedOn) {
    Listener a{"A"};
    EventManager::LevelStarted.Subscribe(&a, &Listener::Handle);
    EventManager::StartLevel(5);
    EventManager::StartLevel(1);
    // LevelStarted is static and would keep a handler to this local listener after the test ends.
    EventManager::LevelStarted.Unsubscribe(&a, &Listener::Handle);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
}
