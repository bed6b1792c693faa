#include "game/framework/config/GameSettings.h"

#include "ember/content/Resources.h"

namespace Orvane {

// Resources never hands out a destroyed asset: one destroyed is read from its file again.
SceneSettings* GameSettings::LoadSceneSettings() { return ember::Resources::Load<SceneSettings>(SETTINGSFILEPATH); }

} // namespace Orvane
