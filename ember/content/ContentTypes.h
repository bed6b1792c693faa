// Registers the content module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterContentTypes();

} // namespace ember
