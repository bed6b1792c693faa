// LevelBonusManager: decides for each melted object whether a bonus drop jumps out of it. The chance starts at
// the base rate, climbs by a step after every miss and falls back after every hit, and only dropCount drops are
// handed out. Part of each level's content, so every level starts with fresh values.
#pragma once

#include "ember/math/Vector3.h"
#include "game/framework/helpers/Singleton.h"

class LevelBonusManager : public Singleton<LevelBonusManager> {
    EMBER_TYPE(LevelBonusManager, Singleton<LevelBonusManager>)
public:
    // Called by every melted object after it has reported its metal; dropPoint is where it stood.
    void CheckDrop(ember::Vector3 dropPoint);

protected:
    void Start() override;

private:
    void ResetDropRate() { currentDropRate = baseDropRate; }
    void IncreaseDropRate() { currentDropRate += dropIncreaseRate; }
    void SpawnDrop(ember::Vector3 dropPoint);

    float baseDropRate = 0;
    float dropIncreaseRate = 0;
    float currentDropRate = 0;
    int dropCount = 0;
    float jumpPower = 0;
    float dropTime = 0;
    float dropDistance = 0;
};
