/*
 * Keeps two separate tables of handlers by event name, one for plain events and one for events
 * with a value. The TriggerEvent overload chosen decides the table, so a raise with a value does
 * not reach plain handlers of the same name.
 */
#include "game/framework/CustomEventManager.h"

namespace Orvane::Core {

std::map<std::string, std::vector<CustomEventManager::Handler>>& CustomEventManager::eventDictionary() {
    // Built on first use, so it is ready even for code that subscribes during static
    // initialisation.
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
    // Removes one entry, the latest equal one: in A, B, A the search from the back stops at
    // position 2, and next(it).base() is the forward iterator to that same position.
    if (it != list.rend()) list.erase(std::next(it).base());
}

void CustomEventManager::TriggerEvent(const std::string& eventName) {
    auto found = eventDictionary().find(eventName);
    if (found == eventDictionary().end()) return;
    // A copy, so handlers may subscribe or unsubscribe during the raise; one removed meanwhile is
    // still called in this round if it is alive.
    const std::vector<Handler> handlers = found->second;
    for (const Handler& h : handlers)
        if (h.IsAlive()) h();
}

void CustomEventManager::TriggerEvent(const std::string& eventName, const std::any& obj) {
    auto found = eventDictionaryParam().find(eventName);
    if (found == eventDictionaryParam().end()) return;
    const std::vector<Wrapper> wrappers = found->second;
    for (const Wrapper& w : wrappers) w.call(obj);
}

size_t CustomEventManager::HandlerCount(const std::string& eventName) {
    // Uses find, as operator[] would add an empty entry just by asking.
    auto found = eventDictionary().find(eventName);
    return found == eventDictionary().end() ? 0 : found->second.size();
}

size_t CustomEventManager::ParamHandlerCount(const std::string& eventName) {
    auto found = eventDictionaryParam().find(eventName);
    return found == eventDictionaryParam().end() ? 0 : found->second.size();
}

} // namespace Orvane::Core
