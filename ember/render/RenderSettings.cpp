/*
 * Fetches the settings held as a service of the current world.
 */
#include "ember/render/RenderSettings.h"

#include "ember/core/World.h"

namespace ember {

RenderSettings& RenderSettings::Current() { return World::Current().Service<RenderSettings>(); }

} // namespace ember
