// Components the event tests wire responses to: one notes what it was told, one holds a shared float.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "game/framework/variables/FloatReference.h"

#include <string>
#include <vector>

namespace event_test {

class EventProbe final : public ember::Behaviour {
    EMBER_TYPE(EventProbe, ember::Behaviour)
public:
    void Say(std::string word) { said.push_back(std::move(word)); }
    void Take(ember::GameObject* given) { taken.push_back(given); }
    std::vector<std::string> said;
    std::vector<ember::GameObject*> taken;
};

class FloatHolder final : public ember::Behaviour {
    EMBER_TYPE(FloatHolder, ember::Behaviour)
public:
    FloatReference damage;
};

} // namespace event_test
