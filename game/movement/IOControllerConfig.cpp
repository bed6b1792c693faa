#include "game/movement/IOControllerConfig.h"

#include "ember/core/ContentRules.h"

EMBER_DEFINE_TYPE(IOControllerConfig)

namespace {
constexpr const char* kThresholdRule = "must be at least 0 and below 1, the length of a stick pushed fully";
}

void IOControllerConfig::Describe(ember::TypeBuilder<IOControllerConfig>& type) {
    EMBER_FIELD(type, Editor, forwardSpeed, "metres a second at a full push of the stick");
    EMBER_FIELD(type, Editor, slowModeFactor, "times forwardSpeed while slow mode is on");
    EMBER_FIELD(type, Editor, rotateSpeed,
                "how fast the machine turns to the stick's direction: the share of the turn left made per second");
    EMBER_FIELD(type, Editor, movementThreshold, "the push of the stick (0 to 1) at or below which the machine stands");
    EMBER_FIELD(type, Editor, rotationThreshold,
                "the push of the stick (0 to 1) at or below which the machine keeps its heading");
    // A machine that cannot move, turn or drive forward loses every level before it melts anything; one that
    // covers a level's arena in a few frames leaves the navigation mesh at every step and does not move at all.
    ember::ContentRules::Require(
        type, "forwardSpeed", "must be above 0 and at most 20 units a second",
        [](const IOControllerConfig& config) { return config.forwardSpeed > 0 && config.forwardSpeed <= kFastest; });
    ember::ContentRules::Require(type, "slowModeFactor", "must be 0 to 1", [](const IOControllerConfig& config) {
        return config.slowModeFactor >= 0 && config.slowModeFactor <= 1;
    });
    ember::ContentRules::Require(type, "rotateSpeed", "must be above 0",
                                 [](const IOControllerConfig& config) { return config.rotateSpeed > 0; });
    ember::ContentRules::Require(type, "movementThreshold", kThresholdRule, [](const IOControllerConfig& config) {
        return config.movementThreshold >= 0 && config.movementThreshold < 1;
    });
    ember::ContentRules::Require(type, "rotationThreshold", kThresholdRule, [](const IOControllerConfig& config) {
        return config.rotationThreshold >= 0 && config.rotationThreshold < 1;
    });
}
