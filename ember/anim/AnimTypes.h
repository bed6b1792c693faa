// Registers the anim module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterAnimTypes();

} // namespace ember
