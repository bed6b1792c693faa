/*
 * Exposes the swerve tuning to the editor, binding each private field to the name it is stored
 * under. The strings match the member names, and the class reads the same fields back through its
 * getters.
 */
#include "game/movement/SwerveControllerConfig.h"

EMBER_DEFINE_TYPE(SwerveControllerConfig)

void SwerveControllerConfig::Describe(ember::TypeBuilder<SwerveControllerConfig>& type) {
    type.Editor("forwardSpeed", &SwerveControllerConfig::forwardSpeed)
        .Editor("horizontalSpeed", &SwerveControllerConfig::horizontalSpeed)
        .Editor("sensitivity", &SwerveControllerConfig::sensitivity)
        .Editor("smooth", &SwerveControllerConfig::smooth)
        .Editor("swerveLimit", &SwerveControllerConfig::swerveLimit)
        .Editor("inputResetTime", &SwerveControllerConfig::inputResetTime)
        .Editor("threshold", &SwerveControllerConfig::threshold);
}
