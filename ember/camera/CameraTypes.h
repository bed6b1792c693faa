// Registers the camera module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterCameraTypes();

} // namespace ember
