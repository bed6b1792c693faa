// LevelWatch: follows the levels as they are played, frame by frame, from what the screen shows: the level label,
// the phase's verdict, the melted label and bar, bullets leaving the belt and landing, the end screens and the
// balance. A level's result is complete a moment after its end screen shows, once the last bullets have landed.
#pragma once

#include "ember/core/Ref.h"
#include "game/autoplay/LevelResult.h"
#include "game/stage/StageManager.h"

#include <optional>
#include <vector>

namespace meltfire {

class LevelWatch {
public:
    // Once after each frame; returns the level that ended in it, if one did.
    std::optional<LevelResult> AfterFrame();

private:
    static constexpr double kSettleSeconds = 2.0;

    std::optional<LevelResult> Finish();

    LevelResult current_;
    bool playing_ = false;
    double endedAt_ = -1;
    bool reported_ = false;
    double startedAt_ = 0;
    std::vector<int> inFlight_;
    // Found again only when the level that held it is gone or hidden: a search a frame walks every object.
    ember::Ref<StageManager> stage_;
};

} // namespace meltfire
