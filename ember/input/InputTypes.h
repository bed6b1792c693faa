// Registers the input module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterInputTypes();

} // namespace ember
