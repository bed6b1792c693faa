/*
 * Lists the tuning values as editor fields. They default to 0, and since the speeds are
 * multipliers, an unfilled config gives zero turn and zero step.
 */
#include "game/movement/IOControllerConfig.h"

EMBER_DEFINE_TYPE(IOControllerConfig)

void IOControllerConfig::Describe(ember::TypeBuilder<IOControllerConfig>& type) {
    type.Editor("forwardSpeed", &IOControllerConfig::forwardSpeed)
        .Editor("slowModeFactor", &IOControllerConfig::slowModeFactor)
        .Editor("rotateSpeed", &IOControllerConfig::rotateSpeed)
        .Editor("movementThreshold", &IOControllerConfig::movementThreshold)
        .Editor("rotationThreshold", &IOControllerConfig::rotationThreshold);
}
