// CustomEventManager: a process-wide bus keyed by event name, with two separate channels: events without an
// argument, and events with one argument of any type. A listener subscribed for type T takes the argument as a
// T (see EventArgument) and fails with InvalidCastError when it cannot be one. Names are never removed.
#pragma once

#include "game/framework/events/Delegate.h"
#include "game/framework/events/EventArgument.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Orvane::Core {

class CustomEventManager {
public:
    using Handler = Delegate<>;

    static void Subscribe(const std::string& eventName, const Handler& handler);
    static void Unsubscribe(const std::string& eventName, const Handler& handler);
    static void TriggerEvent(const std::string& eventName);

    template <class T> static void Subscribe(const std::string& eventName, const Delegate<T>& listener) {
        auto wrapped = std::make_shared<const Delegate<T>>(listener);
        Wrapper wrapper;
        wrapper.listener = wrapped;
        wrapper.type = &typeid(T);
        wrapper.call = [wrapped](const EventArgument& obj) { (*wrapped)(obj.As<T>()); };
        wrapper.alive = [](const Wrapper& w) { return Wrapped<T>(w).IsAlive(); };
        wrapper.same = [](const Wrapper& w, const void* other) {
            return Wrapped<T>(w) == *static_cast<const Delegate<T>*>(other);
        };
        eventDictionaryParam()[eventName].push_back(std::move(wrapper));
    }

    template <class T> static void Unsubscribe(const std::string& eventName, const Delegate<T>& listener) {
        auto found = eventDictionaryParam().find(eventName);
        if (found == eventDictionaryParam().end()) return;
        auto& list = found->second;
        auto it = std::find_if(list.rbegin(), list.rend(),
                               [&](const Wrapper& w) { return *w.type == typeid(T) && w.same(w, &listener); });
        if (it != list.rend()) list.erase(std::next(it).base());
    }

    // Every wrapper of the name in subscription order; a failing one stops the trigger. On both channels a
    // handler whose target object was destroyed is skipped and dropped.
    static void TriggerEvent(const std::string& eventName, const EventArgument& obj);

    static size_t HandlerCount(const std::string& eventName);
    static size_t ParamHandlerCount(const std::string& eventName);
    // Every name on both channels, as the process started.
    static void Clear();
    static size_t NameCount();

private:
    struct Wrapper {
        std::shared_ptr<const void> listener;
        const std::type_info* type = nullptr;
        std::function<void(const EventArgument&)> call;
        bool (*alive)(const Wrapper&) = nullptr;
        bool (*same)(const Wrapper&, const void*) = nullptr;
    };

    template <class T> static const Delegate<T>& Wrapped(const Wrapper& w) {
        return *static_cast<const Delegate<T>*>(w.listener.get());
    }

    static std::map<std::string, std::vector<Handler>>& eventDictionary();
    static std::map<std::string, std::vector<Wrapper>>& eventDictionaryParam();
};

} // namespace Orvane::Core
