// AutoPlayer: the game's built-in player. Before each frame it looks at what a person would see (where things
// stand, which controls are on screen, what the labels say) and moves its fingers on a scripted input source: it
// buys the upgrades it can afford, taps start, steers the stick at the nearest metal round whatever stands in the
// way, drags the crosshair onto the nearest enemy and taps on to the next level. A lower skill gives up melting
// sooner and aims later and looser; it never knows more than the screen shows.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/input/ScriptedInput.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "game/autoplay/SceneIndex.h"

#include <cstdint>
#include <random>
#include <vector>

namespace meltfire {

class AutoPlayer {
public:
    // `skill` is clamped to 0..1; `seed` makes its hesitations and misses repeatable.
    AutoPlayer(ember::ScriptedInput& input, float skill, uint32_t seed);

    // Once before each frame.
    void Act();

private:
    // What is on screen this frame.
    struct Sight {
        ember::GameObject* machine = nullptr;
        std::vector<ember::GameObject*> metal;
        std::vector<ember::GameObject*> enemies;
        std::vector<ember::GameObject*> upgrades;
        ember::GameObject* start = nullptr;
        ember::GameObject* next = nullptr;
        ember::GameObject* joystick = nullptr;
        ember::GameObject* crosshair = nullptr;
        ember::GameObject* timer = nullptr;
        ember::GameObject* balance = nullptr;
        bool panel = false;
        bool melting = false;
        bool fighting = false;
    };

    Sight Look();
    void Tap(ember::GameObject& control);
    void Lift();
    bool BuyUpgrade(const Sight& sight);
    void Drive(const Sight& sight);
    void Aim(const Sight& sight);
    ember::GameObject* NearestMetal(const Sight& sight) const;
    ember::Vector3 ClearHeading(const Sight& sight, ember::Vector3 from, ember::Vector3 to);
    bool Stuck(ember::Vector3 at);
    bool NearestEnemy(const Sight& sight, int& id, ember::Vector2& at) const;
    float Chance();

    // What it looks out for, found again only when objects come or go; each frame reads who is on show.
    SceneIndex index_;
    std::vector<ember::Ref<ember::GameObject>> machines_, metal_, enemies_, buttons_;

    ember::ScriptedInput& input_;
    float skill_;
    std::mt19937 random_;
    bool tapping_ = false;
    float waitUntil_ = 0;
    float endSeen_ = -1;
    // The melting phase as this player lives it: when it began, how long the timer said, the metal it goes for.
    float meltStarted_ = -1;
    float meltSeconds_ = 0;
    int target_ = 0;
    std::vector<int> givenUp_;
    float side_ = 1.0f;
    ember::Vector3 progressFrom_;
    float progressSince_ = 0;
    // The boss fight: the enemy it aims at, and where on it the finger thinks it is.
    float fightStarted_ = -1;
    int enemy_ = 0;
    ember::Vector2 miss_;
    float missUntil_ = 0;
    ember::Vector2 finger_;
};

} // namespace meltfire
