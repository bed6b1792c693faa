// Small component and asset types that the content tests load, clone and break.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/ResponseList.h"
#include "ember/core/ResponseListParam.h"
#include "ember/core/Transform.h"

#include <string>

namespace content_test {

class ProbeSetting final : public ember::Asset {
    EMBER_TYPE(ProbeSetting, ember::Asset)
public:
    float value = 0;
    // The default is the lowest count the rule in Describe accepts, so a fresh setting passes it.
    int count = 1;
};

class ProbeCrate final : public ember::Behaviour {
    EMBER_TYPE(ProbeCrate, ember::Behaviour)
public:
    void Hit() { onHit.Invoke(); }
    void AddScore(int points) { score += points; }
    // Keeps a reference to the argument, so what a call passed in can be checked afterwards.
    void Take(ember::GameObject* given) { taken = ember::Ref<ember::GameObject>(given); }

    int count = 0;
    std::string label = "plain";
    ember::Ref<ProbeCrate> buddy;
    ember::Ref<ember::Transform> anchor;
    ember::Ref<ProbeSetting> setting;
    ember::Ref<ember::GameObject> spawn;
    ember::ResponseList onHit;
    int score = 0;
    // Goes up by one per Awake; a value above 1 would mean that one instance was woken twice.
    int awakes = 0;
    ember::Ref<ember::GameObject> taken;

protected:
    void Awake() override { ++awakes; }
};

class ProbeRelay final : public ember::Behaviour {
    EMBER_TYPE(ProbeRelay, ember::Behaviour)
public:
    // Passes the relay's own object, the argument type that ProbeCrate::Take accepts.
    void Fire() { relay.Invoke(&gameObject()); }
    ember::ResponseListParam relay;
};

class ProbeMark final : public ember::Behaviour {
    EMBER_TYPE(ProbeMark, ember::Behaviour)
};

// Takes a ProbeRelay from its own object, a ProbeMark from it or below and from each child, a ProbeCrate from it or
// above, and through `dial` a ProbeMark from the object named and a ProbeCrate from that object's parent.
class ProbeGauge final : public ember::Behaviour {
    EMBER_TYPE(ProbeGauge, ember::Behaviour)
public:
    ember::Ref<ember::GameObject> dial;
};

} // namespace content_test
