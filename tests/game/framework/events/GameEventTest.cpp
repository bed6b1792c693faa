/*
 * Checks the listener list of GameEvent, which is walked from the last registered listener to the
 * first and may change while it is walked. Enabling a listener appends it to the list; disabling
 * it or deactivating its object takes it out. The scene's listeners A to D each say their letter
 * to one probe, so the words returned by Raise give the call order.
 */
#include "EventScene.h"

#include "ember/core/Application.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

using Words = std::vector<std::string>;

namespace {

using GameEventTest = EventScene;

TEST_F(GameEventTest, LastEnabledIsCalledFirstAndReEnablingMovesToTheEnd) {
    EXPECT_EQ(Raise(), (Words{"D", "C", "B", "A"}));
    // Disabling takes A out and enabling appends it, so the list becomes B, C, D, A and is called
    // from the back: A, D, C, B.
    Listener("A").SetEnabled(false);
    Listener("A").SetEnabled(true);
    EXPECT_EQ(Raise(), (Words{"A", "D", "C", "B"}));
    Listener("C").gameObject().SetActive(false);
    EXPECT_EQ(Raise(), (Words{"A", "D", "B"}));
}

TEST_F(GameEventTest, RegisteringIsIdempotentAndUnregisteringAStrangerChangesNothing) {
    GameEventListener& a = Listener("A");
    // A registered itself when it was enabled, so this second registration must leave the count at
    // 4.
    hit->RegisterListener(a);
    EXPECT_EQ(hit->Listeners().size(), 4u);
    a.SetEnabled(false);
    // Disabling has already removed A, so this call finds nothing to take out and the count stays
    // at 3.
    hit->UnregisterListener(a);
    EXPECT_EQ(hit->Listeners().size(), 3u);

    ember::World empty;
    GameEvent& lonely = empty.CreateAsset<GameEvent>("Lonely");
    EXPECT_NO_THROW(lonely.Raise());
}

TEST_F(GameEventTest, ResponsesMayChangeTheListDuringARaise) {
    auto response = [](GameEventListener& l) -> ember::ResponseList& {
        return testing_support::Field<ember::ResponseList>(l, "Response");
    };
    // Disabling itself shifts only positions already visited.
    response(Listener("C")).AddListener([&] { Listener("C").SetEnabled(false); });
    // A listener enabled mid-raise lands past the positions still to visit.
    bool added = false;
    response(Listener("B")).AddListener([&] {
        // B responds on both raises, and the flag keeps the second one from creating another E.
        if (added) return;
        added = true;
        ember::GameObject& e = ember::GameObject::Create("E");
        // The object is inactive while the listener is added, so the event can be set before the
        // listener is enabled and registers with it.
        e.SetActive(false);
        auto& late = e.AddComponent<GameEventListener>();
        testing_support::SetField(late, "Event", ember::Ref<GameEvent>(hit));
        response(late).AddListener([&] { probe->Say("E"); });
        e.SetActive(true);
    });
    EXPECT_EQ(Raise(), (Words{"D", "C", "B", "A"}));
    // C has left and E was appended, so the list is A, B, D, E and is walked backwards.
    EXPECT_EQ(Raise(), (Words{"E", "D", "B", "A"}));
}

// A response that disables listeners still to come: each one left runs once, in the usual order.
struct Removal {
    const char* responder;
    std::vector<const char*> disables;
    Words calls;
};
// GoogleTest finds this function by argument type and uses it to print the parameter, so a failure
// names the case in words.
void PrintTo(const Removal& removal, std::ostream* out) {
    *out << removal.responder << " disables";
    for (const char* name : removal.disables) *out << ' ' << name;
}

class GameEventRemovalTest : public EventScene, public ::testing::WithParamInterface<Removal> {};

TEST_P(GameEventRemovalTest, EachListenerLeftRunsOnceFromTheLast) {
    const Removal& removal = GetParam();
    testing_support::Field<ember::ResponseList>(Listener(removal.responder), "Response").AddListener([&] {
        for (const char* name : removal.disables) Listener(name).SetEnabled(false);
    });
    EXPECT_EQ(Raise(), removal.calls);
}

// With the list A, B, C, D, the case where D disables B and C must go on to A without running D
// twice. Where B disables D, B and A, the first two calls are already made and nobody is left
// after B.
INSTANTIATE_TEST_SUITE_P(Walk, GameEventRemovalTest,
                         ::testing::Values(Removal{"D", {"D", "C"}, {"D", "B", "A"}},
                                           Removal{"D", {"B", "C"}, {"D", "A"}}, Removal{"D", {"A", "B", "C"}, {"D"}},
                                           Removal{"C", {"A"}, {"D", "C", "B"}},
                                           Removal{"B", {"D", "B", "A"}, {"D", "C", "B"}}));

TEST_F(GameEventTest, ListenerWithoutEventFailsWhereItIsUsed) {
    std::vector<std::string> logged;
    const int id = ember::Application::logMessageReceived.Add(
        [&](const std::string& message, const std::string&, ember::LogType) { logged.push_back(message); });
    // The object is active, so the listener is enabled as soon as it is added. The failure goes to
    // the log and is not thrown to this caller.
    ember::GameObject::Create("Unwired").AddComponent<GameEventListener>();
    // The callback refers to the local vector, so it has to be removed before the test returns.
    ember::Application::logMessageReceived.Remove(id);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("GameEvent is missing"), std::string::npos) << logged[0];
}

} // namespace
