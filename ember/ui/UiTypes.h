// Registers the ui module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterUiTypes();

} // namespace ember
