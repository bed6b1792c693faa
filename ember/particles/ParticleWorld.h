// ParticleWorld: the current world's enabled particle systems, simulated after LateUpdate and their
// collisions delivered at the end of the frame, in the order the systems were enabled.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/WorldService.h"

#include <vector>

namespace ember {

class ParticleSystem;
class World;

class ParticleWorld final : public WorldService, public FrameSystem {
public:
    ParticleWorld();
    ~ParticleWorld() override;
    static ParticleWorld& Current();

    void Run(FramePhase phase) override;
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    World* world_;
    std::vector<ParticleSystem*> systems_;
};

} // namespace ember
