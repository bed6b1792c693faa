// LevelEarnings: the money a level has brought in so far, shown on its end screens: `label` reads "+$" and the
// balance now less the balance when the level started, and keeps counting while late shots still pay. A level
// not yet started, or played without a wallet, has earned nothing.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/ui/Text.h"

namespace Orvane::Game {

class LevelEarnings : public ember::Behaviour {
    EMBER_TYPE(LevelEarnings, ember::Behaviour)
public:
    float Earned() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void LevelStarted();

    ember::Ref<ember::Text> label;
    bool started = false;
    float startBalance = 0;
};

} // namespace Orvane::Game
