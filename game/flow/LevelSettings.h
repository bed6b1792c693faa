// LevelSettings: applies a level's LevelConfig to the scene's render settings each time it is enabled. Nothing
// is restored on disable: what a level leaves unchanged (skybox, profile) stays as the level before set it.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "game/flow/LevelConfig.h"

namespace Orvane::Core {

class LevelSettings : public ember::Behaviour {
    EMBER_TYPE(LevelSettings, ember::Behaviour)
protected:
    void OnEnable() override;

private:
    ember::Ref<LevelConfig> levelConfig;
};

} // namespace Orvane::Core
