/*
 * Subscribes handlers to named channels, triggers the names and compares the words the handlers
 * leave in one shared list, which shows both who was called and in what order. A name can hold
 * handlers with and without an argument, and the form of the trigger decides which of them run.
 * The manager is used through static calls, so each test takes a name of its own and entries do
 * not mix between tests.
 */
#include "game/framework/CustomEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvane::Core::CustomEventManager;

namespace {

// Shared by all the tests, so each clears it before it triggers anything.
std::vector<std::string> calls;

struct Listener {
    void Plain() { calls.push_back("plain"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnText(std::string v) { calls.push_back("text " + v); }
    void OnPointer(Listener* p) { calls.push_back(p ? "pointer" : "null"); }
};

} // namespace

TEST(CustomEventManager, ChannelsAreSeparateAndUnknownNamesDoNothing) {
    calls.clear();
    Listener l;
    CustomEventManager::TriggerEvent("never");
    CustomEventManager::TriggerEvent("never", std::any(1));
    // Both handlers sit under one name: the bare trigger reaches `Plain` alone, and the one
    // carrying 7 reaches `OnInt` alone.
    CustomEventManager::Subscribe("a", Delegate<>(&l, &Listener::Plain));
    CustomEventManager::Subscribe<int>("a", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::TriggerEvent("a");
    CustomEventManager::TriggerEvent("a", std::any(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "int 7"}));

    calls.clear();
    // A newly built delegate is enough to unsubscribe, because it matches by object and method and
    // not by identity.
    CustomEventManager::Unsubscribe("a", Delegate<>(&l, &Listener::Plain));
    CustomEventManager::Unsubscribe<int>("a", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::TriggerEvent("a");
    CustomEventManager::TriggerEvent("a", std::any(7));
    EXPECT_TRUE(calls.empty()) << "a name whose handlers were all removed does nothing";
    EXPECT_EQ(CustomEventManager::HandlerCount("a"), 0u) << "the name stays, its list empty";
}

TEST(CustomEventManager, DoubleSubscriptionAndOneUnsubscriptionLeavesOne) {
    calls.clear();
    Listener l;
    const Delegate<std::string> d(&l, &Listener::OnText);
    CustomEventManager::Subscribe<std::string>("b", d);
    CustomEventManager::Subscribe<std::string>("b", d);
    // Removes one of the two equal entries, so the trigger gives "text x" once.
    CustomEventManager::Unsubscribe<std::string>("b", d);
    CustomEventManager::TriggerEvent("b", std::any(std::string("x")));
    EXPECT_EQ(calls, (std::vector<std::string>{"text x"}));
    CustomEventManager::Unsubscribe<std::string>("b", d);
}

TEST(CustomEventManager, AnArgumentOfAnotherTypeFailsWithInvalidCastAndStopsTheTrigger) {
    calls.clear();
    Listener l;
    CustomEventManager::Subscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::Subscribe<std::string>("c", Delegate<std::string>(&l, &Listener::OnText));
    // Handlers run in the order of subscription. The first takes the 3, the text handler fails on
    // the cast, and this third one is not reached, so "int 3" appears once.
    CustomEventManager::Subscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
    EXPECT_THROW(CustomEventManager::TriggerEvent("c", std::any(3)), ember::InvalidCastError);
    EXPECT_EQ(calls, (std::vector<std::string>{"int 3"}));
}

TEST(CustomEventManager, AnEmptyArgumentPassesThroughAsEmpty) {
    calls.clear();
    Listener l;
    CustomEventManager::Subscribe<Listener*>("d", Delegate<Listener*>(&l, &Listener::OnPointer));
    // An empty argument is not a type mismatch here: the pointer handler is still called, and
    // receives null.
    CustomEventManager::TriggerEvent("d", std::any());
    EXPECT_EQ(calls, (std::vector<std::string>{"null"}));
}
