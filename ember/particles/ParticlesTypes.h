// Registers the particles module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterParticlesTypes();

} // namespace ember
