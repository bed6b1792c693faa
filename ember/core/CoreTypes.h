// Registers the core module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterCoreTypes();

} // namespace ember
