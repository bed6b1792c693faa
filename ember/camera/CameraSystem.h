// CameraSystem: the per-world list of enabled virtual cameras and brains. At the render phase, before drawing,
// every enabled virtual camera computes its state once, then every brain shows its pick.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/Ref.h"
#include "ember/core/WorldService.h"

#include <cstdint>
#include <vector>

namespace ember {

class CameraBrain;
class VirtualCamera;

class CameraSystem : public WorldService, public FrameSystem {
public:
    CameraSystem();
    ~CameraSystem() override;

    void Run(FramePhase phase) override;

    // Returns the camera's activation order.
    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);

    // The enabled camera of highest priority, the latest enabled among equals; null when none is enabled.
    VirtualCamera* Highest() const;

private:
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraBrain>> brains_;
    std::vector<Ref<VirtualCamera>> cameraScratch_;
    std::vector<Ref<CameraBrain>> brainScratch_;
    uint64_t nextActivation_ = 1;
};

} // namespace ember
