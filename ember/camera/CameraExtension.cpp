/*
 * Defines the extension base's type information, with no fields described.
 */
#include "ember/camera/CameraExtension.h"

namespace ember {

EMBER_DEFINE_TYPE(CameraExtension)

void CameraExtension::Describe(TypeBuilder<CameraExtension>&) {}

} // namespace ember
