// LevelResult: how one played level went, as its end screen and labels told it.
#pragma once

#include <string>

struct LevelResult {
    int level = 0;
    // The melting phase's verdict: the quota reached, or the time ran out first.
    bool quotaReached = false;
    float melted = 0;
    float quota = 0;
    int fired = 0;
    int landed = 0;
    bool won = false;
    std::string reason; // the lose screen's text; empty for a win
    float balance = 0;
    double seconds = 0; // game time from the level's start control to its end screen
};
