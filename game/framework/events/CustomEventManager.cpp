/*
 * Keeps two maps from event name to handler list, one for each channel, and runs both through the
 * same dispatch. Subscribing appends to a list and triggering walks a copy of it. The same name on
 * both channels means two unrelated lists, so a trigger reaches only the channel its overload
 * belongs to.
 */
#include "game/framework/events/CustomEventManager.h"

#include "ember/core/ProcessState.h"

namespace Orvane::Core {

namespace {
// Calls the handlers as they were when the trigger began, then drops those whose target object is gone.
template <class Item, class Alive, class Call> void Dispatch(std::vector<Item>& live, Alive alive, Call call) {
    // Handlers may subscribe or unsubscribe while they run, which would upset a loop over the live
    // list. One removed during the trigger is therefore still called if alive, and one added waits
    // for the next trigger.
    const std::vector<Item> snapshot = live;
    bool anyDead = false;
    for (const Item& item : snapshot) {
        if (!alive(item)) {
            anyDead = true;
            continue;
        }
        call(item);
    }
    // Tests the live list afresh, because it may no longer match the snapshot.
    if (anyDead) std::erase_if(live, [&](const Item& item) { return !alive(item); });
}

// The constant exists for its initialiser, which registers the bus during static initialisation.
const bool registered =
    ember::ProcessState::Register({"event bus", &CustomEventManager::Clear,
                                   [] { return std::to_string(CustomEventManager::NameCount()) + " names"; }});
} // namespace

std::map<std::string, std::vector<CustomEventManager::Handler>>& CustomEventManager::eventDictionary() {
    // Built on first use, so static initialisers elsewhere can subscribe in any order.
    static std::map<std::string, std::vector<Handler>> dictionary;
    return dictionary;
}

std::map<std::string, std::vector<CustomEventManager::Wrapper>>& CustomEventManager::eventDictionaryParam() {
    static std::map<std::string, std::vector<Wrapper>> dictionary;
    return dictionary;
}

void CustomEventManager::Subscribe(const std::string& eventName, const Handler& handler) {
    eventDictionary()[eventName].push_back(handler);
}

void CustomEventManager::Unsubscribe(const std::string& eventName, const Handler& handler) {
    auto found = eventDictionary().find(eventName);
    if (found == eventDictionary().end()) return;
    auto& list = found->second;
    auto it = std::find(list.rbegin(), list.rend(), handler);
    // Erase needs a forward iterator, and base() alone points one past the match. With A, B, A,
    // removing A erases index 2 and leaves A, B.
    if (it != list.rend()) list.erase(std::next(it).base());
}

void CustomEventManager::TriggerEvent(const std::string& eventName) {
    auto found = eventDictionary().find(eventName);
    if (found == eventDictionary().end()) return;
    Dispatch(
        found->second, [](const Handler& h) { return h.IsAlive(); }, [](const Handler& h) { h(); });
}

void CustomEventManager::TriggerEvent(const std::string& eventName, const EventArgument& obj) {
    auto found = eventDictionaryParam().find(eventName);
    if (found == eventDictionaryParam().end()) return;
    Dispatch(
        found->second, [](const Wrapper& w) { return w.alive(w); }, [&](const Wrapper& w) { w.call(obj); });
}

void CustomEventManager::Clear() {
    eventDictionary().clear();
    eventDictionaryParam().clear();
}

// A name used on both channels counts twice, and one whose list has become empty still counts.
size_t CustomEventManager::NameCount() { return eventDictionary().size() + eventDictionaryParam().size(); }

size_t CustomEventManager::HandlerCount(const std::string& eventName) {
    auto found = eventDictionary().find(eventName);
    return found == eventDictionary().end() ? 0 : found->second.size();
}

size_t CustomEventManager::ParamHandlerCount(const std::string& eventName) {
    auto found = eventDictionaryParam().find(eventName);
    return found == eventDictionaryParam().end() ? 0 : found->second.size();
}

} // namespace Orvane::Core
