/*
 * Raises a game event with several listeners and checks who answers, in what order, while
 * listeners come and go. Enabling a listener appends it to the event's list and disabling takes it
 * out, and a raise walks that list from the last position to the first. The tests with responses
 * change the list during the walk to fix which listeners are still visited.
 */
#include "EventScene.h"

#include "ember/core/Application.h"
#include "support/Fields.h"

using Words = std::vector<std::string>;

namespace {

using GameEventTest = EventScene;

TEST_F(GameEventTest, LastEnabledIsCalledFirstAndReEnablingMovesToTheEnd) {
    EXPECT_EQ(Raise(), (Words{"D", "C", "B", "A"}));
    Listener("A").SetEnabled(false);
    Listener("A").SetEnabled(true);
    // Re-enabling turns the list A B C D into B C D A, which is walked backwards.
    EXPECT_EQ(Raise(), (Words{"A", "D", "C", "B"}));
    Listener("C").gameObject().SetActive(false);
    EXPECT_EQ(Raise(), (Words{"A", "D", "B"}));
}

TEST_F(GameEventTest, RegisteringIsIdempotentAndUnregisteringAStrangerChangesNothing) {
    GameEventListener& a = Listener("A");
    hit->RegisterListener(a);
    EXPECT_EQ(hit->Listeners().size(), 4u);
    a.SetEnabled(false);
    // Disabling has already taken A out, so this second removal finds nothing and three listeners
    // remain.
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
        if (added) return;
        added = true;
        ember::GameObject& e = ember::GameObject::Create("E");
        // The object stays inactive until `Event` is set, because a listener that is enabled
        // without its event fails.
        e.SetActive(false);
        auto& late = e.AddComponent<GameEventListener>();
        testing_support::SetField(late, "Event", ember::Ref<GameEvent>(hit));
        response(late).AddListener([&] { probe->Say("E"); });
        e.SetActive(true);
    });
    // Position 3 is D. C at 2 leaves, so B at 1 and A at 0 have not moved. B then appends E at
    // position 3, behind the walk, so E first answers in the next raise.
    EXPECT_EQ(Raise(), (Words{"D", "C", "B", "A"}));
    EXPECT_EQ(Raise(), (Words{"E", "D", "B", "A"}));
}

TEST_F(GameEventTest, AResponseThatRemovesOthersLetsTheWalkGoOnFromTheLastExistingPosition) {
    GameEventListener& d = Listener("D");
    // D at position 3 removes itself and C, which leaves A and B. Position 2 no longer exists, so
    // the walk goes on at 1 with B and then A, skipping nobody who is left.
    testing_support::Field<ember::ResponseList>(d, "Response").AddListener([&] {
        d.SetEnabled(false);
        Listener("C").SetEnabled(false);
    });
    EXPECT_EQ(Raise(), (Words{"D", "B", "A"}));
}

TEST_F(GameEventTest, ListenerWithoutEventFailsWhereItIsUsed) {
    std::vector<std::string> logged;
    const int id = ember::Application::logMessageReceived.Add(
        [&](const std::string& message, const std::string&, ember::LogType) { logged.push_back(message); });
    ember::GameObject::Create("Unwired").AddComponent<GameEventListener>();
    // The handler writes to the local `logged`, so it is removed before an assertion can leave the
    // test.
    ember::Application::logMessageReceived.Remove(id);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("GameEvent is missing"), std::string::npos) << logged[0];
}

} // namespace
