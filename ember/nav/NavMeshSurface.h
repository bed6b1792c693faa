// NavMeshSurface: marks a level's root; its Build makes the world's walkable mesh from the static, solid box
// colliders under it on the layers of `layerMask`. Built when it wakes if `buildOnAwake`, so the mesh is
// there for the level's first physics tick; the mesh goes with the surface that built it.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/nav/NavMeshBuildSettings.h"
#include "ember/physics/LayerMask.h"

#include <vector>

namespace ember {

class NavMeshSurface final : public Behaviour {
    EMBER_TYPE(NavMeshSurface, Behaviour)
public:
    void Build();
    // The world-space triangles that Build hands to the mesh builder.
    void CollectGeometry(std::vector<Vector3>& vertices, std::vector<int>& indices) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    NavMeshBuildSettings buildSettings;
    LayerMask layerMask = -1;
    bool buildOnAwake = true;
    bool built = false;
};

} // namespace ember
