/*
 * Checks the event bus that is keyed by name, where one name holds a list of handlers without an
 * argument and a separate list of handlers that take one as std::any. The tests subscribe member
 * functions of a listener, trigger the name, and compare the shared log with the expected calls in
 * order. The bus is reached through static functions, so a subscription is not tied to the life of
 * a local listener. For that reason the tests begin with a fresh process or world and unsubscribe
 * live listeners before they go out of scope.
 */
#include "game/framework/events/CustomEventManager.h"
#include "ember/core/Objects.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvane::Core::CustomEventManager;

namespace {

// Shared by both listener types. Each test clears it before the triggers it checks, since entries
// from an earlier test would otherwise remain.
std::vector<std::string> calls;

// The virtual destructor makes Base polymorphic, so the real type of an object can be found
// through a Base pointer.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

// A plain struct and not an ember object, so the tests remove its handlers by hand. The pointer
// handlers log null separately, which shows whether a null argument arrived or the call was
// skipped.
struct Listener {
    void OnBase(const Base* p) { calls.push_back(p ? "base" : "null base"); }
    void OnDerived(Derived* p) { calls.push_back(p ? "derived" : "null derived"); }
    void Plain() { calls.push_back("plain"); }
    void OnInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void OnText(std::string v) { calls.push_back("text " + v); }
    void OnPointer(Listener* p) { calls.push_back(p ? "pointer" : "null"); }
};

// A component can be destroyed along with its game object while its handlers are still subscribed,
// which the last test needs.
class ProbeBusListener : public ember::Behaviour {
    EMBER_TYPE(ProbeBusListener, ember::Behaviour)
public:
    void Plain() { calls.push_back("component"); }
    void OnInt(int v) { calls.push_back("component " + std::to_string(v)); }
};

} // namespace

// Describe registers nothing, because the handlers are bound by C++ member pointer and not looked
// up by name.
EMBER_DEFINE_TYPE(ProbeBusListener)
void ProbeBusListener::Describe(ember::TypeBuilder<ProbeBusListener>&) {}

TEST(CustomEventManager, ChannelsAreSeparateAndUnknownNamesDoNothing) {
    testing_support::FreshProcess process;
    calls.clear();
    Listener l;
    // Nothing has subscribed to this name yet, so both forms of the trigger must return without
    // throwing.
    CustomEventManager::TriggerEvent("never");
    CustomEventManager::TriggerEvent("never", std::any(1));
    // Both handlers share the name "a". The trigger without an argument reaches Plain and the one
    // with 7 reaches OnInt, so the log has two entries and not four.
    CustomEventManager::Subscribe("a", Delegate<>(&l, &Listener::Plain));
    CustomEventManager::Subscribe<int>("a", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::TriggerEvent("a");
    CustomEventManager::TriggerEvent("a", std::any(7));
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "int 7"}));

    calls.clear();
    // These delegates are built anew, so removal has to match on target and method, not on the
    // identity of the delegate passed to Subscribe.
    CustomEventManager::Unsubscribe("a", Delegate<>(&l, &Listener::Plain));
    CustomEventManager::Unsubscribe<int>("a", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::TriggerEvent("a");
    CustomEventManager::TriggerEvent("a", std::any(7));
    EXPECT_TRUE(calls.empty()) << "a name whose handlers were all removed does nothing";
    EXPECT_EQ(CustomEventManager::HandlerCount("a"), 0u) << "the name stays, its list empty";
}

TEST(CustomEventManager, DoubleSubscriptionAndOneUnsubscriptionLeavesOne) {
    testing_support::FreshProcess process;
    calls.clear();
    Listener l;
    const Delegate<std::string> d(&l, &Listener::OnText);
    CustomEventManager::Subscribe<std::string>("b", d);
    // The second subscription is kept as a separate entry. Two added and one removed leaves one
    // call for "x".
    CustomEventManager::Subscribe<std::string>("b", d);
    CustomEventManager::Unsubscribe<std::string>("b", d);
    CustomEventManager::TriggerEvent("b", std::any(std::string("x")));
    EXPECT_EQ(calls, (std::vector<std::string>{"text x"}));
    // Takes out the remaining entry while its target is still alive.
    CustomEventManager::Unsubscribe<std::string>("b", d);
}

TEST(CustomEventManager, AnArgumentOfAnotherTypeFailsWithInvalidCastAndStopsTheTrigger) {
    testing_support::FreshProcess process;
    calls.clear();
    Listener l;
    // The handlers stand in the order int, string, int. The value 3 reaches the first, fails to
    // convert for the second, and the third is not called, so the log holds one "int 3".
    CustomEventManager::Subscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::Subscribe<std::string>("c", Delegate<std::string>(&l, &Listener::OnText));
    CustomEventManager::Subscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
    EXPECT_THROW(CustomEventManager::TriggerEvent("c", std::any(3)), ember::InvalidCastError);
    EXPECT_EQ(calls, (std::vector<std::string>{"int 3"}));
    // One removal takes one entry, so the int handler that was subscribed twice is also
    // unsubscribed twice.
    CustomEventManager::Unsubscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
    CustomEventManager::Unsubscribe<std::string>("c", Delegate<std::string>(&l, &Listener::OnText));
    CustomEventManager::Unsubscribe<int>("c", Delegate<int>(&l, &Listener::OnInt));
}

TEST(CustomEventManager, AnEmptyArgumentPassesThroughAsEmpty) {
    testing_support::FreshProcess process;
    calls.clear();
    Listener l;
    CustomEventManager::Subscribe<Listener*>("d", Delegate<Listener*>(&l, &Listener::OnPointer));
    // An empty std::any carries no type to cast from. The pointer listener must still be called,
    // with null, where a plain cast would fail.
    CustomEventManager::TriggerEvent("d", std::any());
    EXPECT_EQ(calls, (std::vector<std::string>{"null"}));
    CustomEventManager::Unsubscribe<Listener*>("d", Delegate<Listener*>(&l, &Listener::OnPointer));
}

// What a listener's type can hold reaches it: a derived object's pointer as a base pointer, any null pointer as
// empty, a C string as text. What it cannot hold fails.
TEST(CustomEventManager, AListenerTakesAnArgumentItsTypeCanHold) {
    testing_support::FreshProcess process;
    Listener l;
    // Kept as named constants so that the same delegates can be passed to Unsubscribe at the end.
    const Delegate<const Base*> onBase(&l, &Listener::OnBase);
    const Delegate<Derived*> onDerived(&l, &Listener::OnDerived);
    const Delegate<std::string> onText(&l, &Listener::OnText);
    CustomEventManager::Subscribe<const Base*>("base", onBase);
    CustomEventManager::Subscribe<Derived*>("derived", onDerived);
    CustomEventManager::Subscribe<std::string>("text", onText);
    Derived derived;
    Base base;
    Derived* noDerived = nullptr;

    calls.clear();
    // A plain std::any_cast matches the exact type alone, so a Derived pointer reaching a const
    // Base* handler shows that the bus converts pointers up the class hierarchy.
    CustomEventManager::TriggerEvent("base", &derived);
    CustomEventManager::TriggerEvent("base", &base);
    // A typed null pointer and the nullptr literal must both arrive as null.
    CustomEventManager::TriggerEvent("base", noDerived);
    CustomEventManager::TriggerEvent("base", nullptr);
    CustomEventManager::TriggerEvent("derived", &derived);
    CustomEventManager::TriggerEvent("derived", noDerived);
    CustomEventManager::TriggerEvent("text", "flame");
    CustomEventManager::TriggerEvent("text", std::string("ember"));
    EXPECT_EQ(calls, (std::vector<std::string>{"base", "base", "null base", "null base", "derived", "null derived",
                                               "text flame", "text ember"}));

    calls.clear();
    // The pointer is not null here, but the object behind it is a plain Base. The cast has to fail
    // before the handler runs, which is why the log is still empty after these three triggers.
    EXPECT_THROW(CustomEventManager::TriggerEvent("derived", &base), ember::InvalidCastError) << "not a Derived";
    EXPECT_THROW(CustomEventManager::TriggerEvent("base", 3), ember::InvalidCastError);
    EXPECT_THROW(CustomEventManager::TriggerEvent("text", 3), ember::InvalidCastError);
    EXPECT_TRUE(calls.empty());

    CustomEventManager::Unsubscribe<const Base*>("base", onBase);
    CustomEventManager::Unsubscribe<Derived*>("derived", onDerived);
    CustomEventManager::Unsubscribe<std::string>("text", onText);
}

TEST(CustomEventManager, HandlersOfDestroyedObjectsDoNotRunAndAreDroppedOnBothChannels) {
    calls.clear();
    testing_support::TestWorld world;
    auto& gone = ember::GameObject::Create("gone").AddComponent<ProbeBusListener>();
    auto& kept = ember::GameObject::Create("kept").AddComponent<ProbeBusListener>();
    for (ProbeBusListener* p : {&gone, &kept}) {
        // Each of the two components subscribes on both channels, so both lists start with two
        // handlers.
        CustomEventManager::Subscribe("e", Delegate<>(p, &ProbeBusListener::Plain));
        CustomEventManager::Subscribe<int>("e", Delegate<int>(p, &ProbeBusListener::OnInt));
    }
    // Immediate destruction means the target is already gone when the triggers below run, although
    // nobody unsubscribed it.
    ember::DestroyImmediate(gone.gameObject());
    CustomEventManager::TriggerEvent("e");
    CustomEventManager::TriggerEvent("e", std::any(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"component", "component 2"}));
    // Each list has gone from two handlers to one, so the triggers removed the dead entries as
    // well as skipping them.
    EXPECT_EQ(CustomEventManager::HandlerCount("e"), 1u);
    EXPECT_EQ(CustomEventManager::ParamHandlerCount("e"), 1u);
    CustomEventManager::Unsubscribe("e", Delegate<>(&kept, &ProbeBusListener::Plain));
    CustomEventManager::Unsubscribe<int>("e", Delegate<int>(&kept, &ProbeBusListener::OnInt));
}
