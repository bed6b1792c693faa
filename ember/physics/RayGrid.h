// RayGrid: the colliders a batch of rays may meet, sorted into a uniform grid over the box the rays keep to, so that
// each ray looks only at the cells it crosses, nearest cell first, and stops at the cell that holds its hit
// (engine-internal; names Bullet). It answers as RayCaster does.
#pragma once

#include "ember/physics/RayCaster.h"

#include <cstdint>
#include <vector>

namespace ember {

class RayGrid {
public:
    RayGrid();

    // Gathers the broadphase's objects that the mask accepts and whose boxes meet lo..hi.
    void Build(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi, int layerMask,
               bool hitTriggers);
    // Whether the ray from..to stays inside the grid's box, so that Nearest may answer it.
    bool Holds(const btVector3& from, const btVector3& to) const;
    bool Nearest(const btVector3& from, const btVector3& to, RayCaster::Hit& hit);

private:
    int CellOf(int x, int y, int z) const { return (z * size_[1] + y) * size_[0] + x; }

    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0}, inverseCell_{0, 0, 0};
    int size_[3] = {1, 1, 1};
    std::vector<const btCollisionObject*> objects_;
    std::vector<btDbvtVolume> boxes_;
    // The objects of cell c are entries_[cellStart_[c]] up to entries_[cellStart_[c + 1]].
    std::vector<int> cellStart_;
    std::vector<int> cursor_;
    std::vector<int> entries_;
    // The last ray that met each object: an object in several cells is met once per ray.
    std::vector<uint32_t> seen_;
    uint32_t ray_ = 0;
    std::vector<const btDbvtNode*> stack_;
};

} // namespace ember
