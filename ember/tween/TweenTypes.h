// Registers the tween module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterTweenTypes();

} // namespace ember
