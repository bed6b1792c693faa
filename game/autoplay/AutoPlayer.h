// AutoPlayer: the game's built-in player. Before each frame it looks at what a person would see (where things
// stand, which controls are on screen, what the labels say) and moves its fingers on a scripted input source: it
// buys the upgrades it can afford, taps start, steers the stick at the nearest metal round whatever stands in the
// way, drags the crosshair onto the nearest enemy and taps on to the next level. It plays with a person's hand
// (Skill): it takes in the screen once per reaction time and acts on what it saw then, its thumb slides no faster
// than a person's and lands where a person's would; it never knows more than the screen shows.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/input/ScriptedInput.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "game/autoplay/SceneIndex.h"
#include "game/autoplay/Skill.h"

#include <cstdint>
#include <random>
#include <vector>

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
        ember::GameObject* balance = nullptr;
        ember::GameObject* pointer = nullptr;
        bool panel = false;
        bool melting = false;
        bool fighting = false;
    };

    Sight Look();
    void Tap(ember::GameObject& control, const Skill& hand);
    void Lift();
    bool BuyUpgrade(const Sight& sight, const Skill& hand);
    void Drive(const Sight& sight, const Skill& hand);
    void Choose(const Sight& sight, const Skill& hand);
    void Steer(const Sight& sight, const Skill& hand);
    // False when no badge points the way.
    bool Roam(const Sight& sight, ember::Vector3 at, ember::Vector3& heading, bool& clear);
    void Aim(const Sight& sight, const Skill& hand);
    // Whether the edge of the screen held the thumb back.
    bool Slide(ember::Vector2 to, const Skill& hand);
    // Where the thumb means to land: `mark`, off by up to `error` pixels.
    ember::Vector2 Near(ember::Vector2 mark, float error);
    float NextLook(const Skill& hand);
    ember::GameObject* NearestMetal(const Sight& sight) const;
    // `clear` tells whether any heading left the way clear.
    ember::Vector3 ClearHeading(const Sight& sight, ember::Vector3 from, ember::Vector3 to, bool& clear);
    bool NearestEnemy(const Sight& sight, ember::Vector2& at) const;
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
    // The thumb on the glass, where it is heading, and when the player next takes in the screen.
    ember::Vector2 thumb_;
    ember::Vector2 goal_;
    float lookAt_ = 0;
    // Where the machine stood at the last look and when, the fastest it has been seen to go, and how far ahead
    // the way must be clear.
    ember::Vector3 lookedFrom_;
    float lookedAt_ = 0;
    float topSpeed_ = 0;
    float lookAhead_ = 0;
    // The melting phase as this player lives it: when it began, the metal it has seen, the one it goes for, since
    // when its fire has been on it and how burnt it looked, the one it left last and those it gave up, the side it
    // drives round obstacles, how near it came and when it last got on, how far off the thumb is on the stick,
    // how long the stick has been held and until when the thumb is lifted.
    float meltStarted_ = -1;
    std::vector<int> seen_;
    int target_ = 0;
    float burningSince_ = -1;
    float burntSeen_ = 1;
    int left_ = 0;
    std::vector<int> givenUp_;
    float side_ = 1.0f;
    float nearest_ = 0;
    float progressSince_ = 0;
    ember::Vector2 wobble_;
    float heldSince_ = 0;
    float liftedUntil_ = 0;
    // The boss fight: when it began, and where the player means the crosshair to be.
    float fightStarted_ = -1;
    ember::Vector2 aimAt_;
};
