// Registers the services module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterServicesTypes();

} // namespace ember
