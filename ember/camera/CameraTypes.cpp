#include "ember/camera/CameraTypes.h"


namespace ember {

void RegisterCameraTypes() {

}

} // namespace ember
