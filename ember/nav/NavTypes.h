// Registers the nav module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterNavTypes();

} // namespace ember
