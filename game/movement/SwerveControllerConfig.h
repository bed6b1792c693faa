// SwerveControllerConfig: the tuning of the runner-style swerve controller.
#pragma once

#include "ember/core/Asset.h"

// Holders of this asset can only read the tuning: the fields are private, there are getters but no
// setters, and the editor registration is the one way in.
class SwerveControllerConfig : public ember::Asset {
    EMBER_TYPE(SwerveControllerConfig, ember::Asset)
public:
    float ForwardSpeed() const { return forwardSpeed; }
    float HorizontalSpeed() const { return horizontalSpeed; }
    float Sensitivity() const { return sensitivity; }
    float Smooth() const { return smooth; }
    float SwerveLimit() const { return swerveLimit; }
    float InputResetTime() const { return inputResetTime; }
    float Threshold() const { return threshold; }

private:
    // Zero is the value of any field the asset leaves unset.
    float forwardSpeed = 0;
    float horizontalSpeed = 0;
    float sensitivity = 0;
    float smooth = 0;
    float swerveLimit = 0;
    float inputResetTime = 0;
    float threshold = 0;
};
