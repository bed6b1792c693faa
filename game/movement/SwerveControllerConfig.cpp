#include "game/movement/SwerveControllerConfig.h"

EMBER_DEFINE_TYPE(SwerveControllerConfig)

void SwerveControllerConfig::Describe(ember::TypeBuilder<SwerveControllerConfig>& type) {
    type.Editor("forwardSpeed", &SwerveControllerConfig::forwardSpeed, "metres a second the body runs ahead")
        .Editor("horizontalSpeed", &SwerveControllerConfig::horizontalSpeed,
                "times the smoothed drag each physics step moves the body sideways")
        .Editor("sensitivity", &SwerveControllerConfig::sensitivity,
                "times the drag (in screen widths) and the physics step's seconds that becomes a sideways step")
        .Editor("smooth", &SwerveControllerConfig::smooth,
                "seconds the sideways step takes to settle on a new drag (smoothing)")
        .Editor("swerveLimit", &SwerveControllerConfig::swerveLimit,
                "the largest sideways step a drag asks for, either way")
        .Editor("inputResetTime", &SwerveControllerConfig::inputResetTime,
                "seconds the sideways step fades out over after the finger lifts")
        .Editor("threshold", &SwerveControllerConfig::threshold,
                "the smallest smoothed sideways step that moves the body at all");
}
