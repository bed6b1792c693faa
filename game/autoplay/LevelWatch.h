// LevelWatch: follows the levels as they are played, frame by frame, from what the screen shows: the level label,
// the phase's verdict, the melted label and bar, bullets leaving the belt and landing, the end screens and the
// balance. A level's result is complete a moment after its end screen shows, once the last bullets have landed.
#pragma once

#include "ember/core/Ref.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/spline/SplineFollower.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/SceneIndex.h"
#include "game/stage/StageManager.h"

#include <optional>
#include <vector>

class LevelWatch {
public:
    LevelWatch();

    // Once after each frame; returns the level that ended in it, if one did.
    std::optional<LevelResult> AfterFrame();

private:
    static constexpr double kSettleSeconds = 2.0;

    struct Screen;
    Screen Look();
    std::optional<LevelResult> Finish();

    // A bullet with its belt follower and its trail, to tell one in flight.
    struct Shot {
        ember::Ref<ember::GameObject> bullet;
        ember::Ref<ember::SplineFollower> belt;
        ember::Ref<ember::ParticleSystem> trail;
    };
    SceneIndex index_;
    std::vector<Shot> shots_;

    LevelResult current_;
    bool playing_ = false;
    double endedAt_ = -1;
    bool reported_ = false;
    double startedAt_ = 0;
    std::vector<int> inFlight_;
    // Found again only when the level that held it is gone or hidden: a search a frame walks every object.
    ember::Ref<StageManager> stage_;
};
