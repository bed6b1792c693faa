#include "game/movement/IOControllerConfig.h"

#include "ember/reflect/ContentRules.h"

#include <utility>

EMBER_DEFINE_TYPE(IOControllerConfig)

void IOControllerConfig::Describe(ember::TypeBuilder<IOControllerConfig>& type) {
    type.Editor("forwardSpeed", &IOControllerConfig::forwardSpeed, "metres a second at a full push of the stick")
        .Editor("slowModeFactor", &IOControllerConfig::slowModeFactor, "times forwardSpeed while slow mode is on")
        .Editor("rotateSpeed", &IOControllerConfig::rotateSpeed,
                "how fast the machine turns to the stick's direction: the share of the turn left made per second")
        .Editor("movementThreshold", &IOControllerConfig::movementThreshold,
                "the push of the stick (0 to 1) at or below which the machine stands")
        .Editor("rotationThreshold", &IOControllerConfig::rotationThreshold,
                "the push of the stick (0 to 1) at or below which the machine keeps its heading");
    // A machine that cannot move, turn or drive forward loses every level before it melts anything; one that
    // covers a level's arena in a few frames leaves the navigation mesh at every step and does not move at all.
    ember::ContentRules::Add(
        type,
        "forwardSpeed is above 0 and at most 20; slowModeFactor is 0 to 1; rotateSpeed is above 0; "
        "movementThreshold and rotationThreshold are at least 0 and below 1",
        [](const IOControllerConfig& config, ember::RuleReport& report) {
            if (!(config.forwardSpeed > 0 && config.forwardSpeed <= kFastest))
                report.Fail("forwardSpeed", "must be above 0 and at most 20 units a second");
            if (!(config.slowModeFactor >= 0 && config.slowModeFactor <= 1))
                report.Fail("slowModeFactor", "must be 0 to 1");
            if (!(config.rotateSpeed > 0)) report.Fail("rotateSpeed", "must be above 0");
            for (const auto& [field, threshold] : {std::pair{"movementThreshold", config.movementThreshold},
                                                   std::pair{"rotationThreshold", config.rotationThreshold}})
                if (!(threshold >= 0 && threshold < 1))
                    report.Fail(field, "must be at least 0 and below 1, the length of a stick pushed fully");
        });
}
