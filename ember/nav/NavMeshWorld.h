// NavMeshWorld: the Detour mesh and query of the current world (the state behind NavMesh).
#pragma once

#include "ember/core/WorldService.h"
#include "ember/nav/NavMeshBuildSettings.h"
#include "ember/nav/NavMeshHit.h"

#include <memory>
#include <span>

namespace ember {

class NavMeshWorld final : public WorldService {
public:
    NavMeshWorld();
    ~NavMeshWorld() override;
    static NavMeshWorld& Current();

    void Build(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices, std::span<const int> indices);
    void Clear();
    bool hasMesh() const;
    float agentRadius() const;
    bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ember
