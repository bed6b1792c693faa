// ProcessState: what outlives every world: the shared generator, the clocks' settings, the physics layers, the
// content root, a game's static event lists. Each owner registers a part next to its state: how to put it back as
// the process started, and a line that tells it, so a fresh run inside one process (a test, an editor's play
// button) starts as a new process would, and a check can name the part that a run left changed.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ember {

class ProcessState {
public:
    struct Part {
        const char* name;
        // Null for a part that only tells (live objects, the current world): nothing can put it back.
        void (*reset)();
        // Null for a part that every world puts back itself.
        std::string (*describe)();
    };

    // Called from static initialisers; returns true so a registration can be a constant's initialiser.
    static bool Register(Part part);
    // Every part, in registration order; never while a world runs.
    static void ResetAll();
    // Each telling part's name and its line.
    static std::vector<std::pair<std::string, std::string>> Describe();
};

} // namespace ember
