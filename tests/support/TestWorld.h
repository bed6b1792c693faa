// TestWorld: a headless world in one line, in a fresh process (see FreshProcess): the generator seeded, an in-memory
// store, a data folder of its own, the log captured. Frames are 1/60 s unless a test steps its own.
#pragma once

#include "support/FreshProcess.h"

#include "ember/core/World.h"

namespace testing_support {

class TestWorld : public FreshProcess, public ember::World {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit TestWorld(uint32_t seed = kSeed) : FreshProcess(seed) {}

    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) Step(seconds);
    }
};

} // namespace testing_support
