// GameState: the hash a run ends with, over everything that decides how play goes on: the scene (see StateHash),
// the shared generator, the game clock and every value of the preference store.
#pragma once

#include <cstdint>

namespace ember {

class World;

class GameState {
public:
    GameState() = delete;
    static uint64_t Hash(const World& world);
};

} // namespace ember
