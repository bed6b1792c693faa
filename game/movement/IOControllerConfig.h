// IOControllerConfig: the tuning of the joystick movement: speed at full stick, the slow-mode multiplier, the
// turning rate and the stick magnitudes at or below which the machine neither moves nor turns.
#pragma once

#include "ember/core/Asset.h"

class IOControllerConfig : public ember::Asset {
    EMBER_TYPE(IOControllerConfig, ember::Asset)
public:
    float ForwardSpeed() const { return forwardSpeed; }
    float SpeedFactor() const { return slowModeFactor; }
    float RotateSpeed() const { return rotateSpeed; }
    float MovementThreshold() const { return movementThreshold; }
    float RotationThreshold() const { return rotationThreshold; }

private:
    static constexpr float kFastest = 20;

    float forwardSpeed = 0;
    float slowModeFactor = 0;
    float rotateSpeed = 0;
    float movementThreshold = 0;
    float rotationThreshold = 0;
};
