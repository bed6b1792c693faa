// StageControl: what a level's parts report to the stage that runs it: the metal of each object that melts and
// how the boss fight ended. Every level holds one; the parts reach it as the scene's StageControl, so neither
// they nor the level sequence depend on the stage itself.
#pragma once

#include "game/framework/helpers/Singleton.h"

class StageControl : public Singleton<StageControl> {
    EMBER_TYPE(StageControl, Singleton<StageControl>)
public:
    // Every melted object reports its metal here, whether or not the phase is running.
    virtual void Melted(float value) = 0;
    virtual void LoseLevelEnemy() = 0;
    virtual void WinLevel() = 0;
};
