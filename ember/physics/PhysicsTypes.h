// Registers the physics module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterPhysicsTypes();

} // namespace ember
