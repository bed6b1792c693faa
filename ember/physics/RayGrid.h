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
    // A box, as most of what a batch meets is, kept at hand for the closed-form test.
    struct Solid {
        btTransform pose;
        btVector3 half;
        bool box;
    };

    static Solid SolidOf(const btCollisionObject& object);
    int CellOf(int x, int y, int z) const { return (z * size_[1] + y) * size_[0] + x; }
    // The same cell in clearance_, which has a border of empty cells round the grid along each axis that is cut.
    int BorderedCellOf(int x, int y, int z) const {
        return ((z + border_[2]) * bordered_[1] + y + border_[1]) * bordered_[0] + x + border_[0];
    }
    void MeasureClearance();

    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0}, inverseCell_{0, 0, 0};
    int size_[3] = {1, 1, 1};
    int border_[3] = {0, 0, 0};
    int bordered_[3] = {1, 1, 1};
    std::vector<const btCollisionObject*> objects_;
    std::vector<btDbvtVolume> boxes_;
    std::vector<Solid> solids_;
    // The objects of cell c are entries_[cellStart_[c]] up to entries_[cellStart_[c + 1]].
    std::vector<int> cellStart_;
    std::vector<int> cursor_;
    std::vector<int> entries_;
    // The entries' boxes, axis by axis (min x, y, z, then max x, y, z), each row entries_.size() + kPad long, so
    // that a cell's boxes are tested four at a time.
    std::vector<float> slabs_;
    // How many cells away the nearest cell with an object is, counting diagonal steps as one (0: it holds one), so
    // that a ray crosses empty space in one stride.
    std::vector<uint8_t> clearance_;
    // The last ray that met each object: an object in several cells is met once per ray.
    std::vector<uint32_t> seen_;
    uint32_t ray_ = 0;
    std::vector<const btDbvtNode*> stack_;
};

} // namespace ember
