/*
 * Exposes the movement settings to the editor, each with a hint on its unit or effect. Going by
 * those hints, a drag of 0.1 screen widths with sensitivity 500 and a physics step of 0.02 s asks
 * for 0.1 * 500 * 0.02 = 1 sideways, which a swerveLimit of 0.4 cuts to 0.4.
 */
#include "game/movement/SwerveControllerConfig.h"

EMBER_DEFINE_TYPE(SwerveControllerConfig)

void SwerveControllerConfig::Describe(ember::TypeBuilder<SwerveControllerConfig>& type) {
    EMBER_FIELD(type, Editor, forwardSpeed, "metres a second the body runs ahead");
    EMBER_FIELD(type, Editor, horizontalSpeed, "times the smoothed drag each physics step moves the body sideways");
    EMBER_FIELD(type, Editor, sensitivity,
                "times the drag (in screen widths) and the physics step's seconds that becomes a sideways step");
    EMBER_FIELD(type, Editor, smooth, "seconds the sideways step takes to settle on a new drag (smoothing)");
    EMBER_FIELD(type, Editor, swerveLimit, "the largest sideways step a drag asks for, either way");
    EMBER_FIELD(type, Editor, inputResetTime, "seconds the sideways step fades out over after the finger lifts");
    EMBER_FIELD(type, Editor, threshold, "the smallest smoothed sideways step that moves the body at all");
}
