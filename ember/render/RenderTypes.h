// Registers the render module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterRenderTypes();

} // namespace ember
