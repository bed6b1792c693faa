#include "ember/physics/RayGrid.h"

#include "ember/physics/TreeRay.h"

#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ember {

namespace {

// About this many cells per object: few objects to a cell, and few cells to cross.
constexpr int kCellsPerObject = 4;
constexpr int kMostCellsPerAxis = 64;
constexpr int kMostCells = 4096;
// The grid's box and every object's are widened by this, so that rounding at a cell's edge loses no object.
constexpr btScalar kSlack = btScalar(1e-3);
// Clearance of a grid without objects: more than any axis has cells.
constexpr uint8_t kFar = 255;
// Room past each row of slabs_ for a group of four that starts at its last entry.
constexpr size_t kPad = 3;

int Clamp(int value, int size) { return std::min(std::max(value, 0), size - 1); }

} // namespace

// Room for a crowded batch, so that a warm game's batches allocate nothing.
RayGrid::RayGrid() {
    objects_.reserve(512);
    boxes_.reserve(512);
    solids_.reserve(512);
    seen_.reserve(512);
    cellStart_.reserve(2 * kMostCells + 1);
    clearance_.reserve(8 * kMostCells);
    cursor_.reserve(2 * kMostCells);
    entries_.reserve(4 * kMostCells);
    slabs_.reserve(6 * (4 * kMostCells + kPad));
    stack_.reserve(128);
}

// A box, or a body's box off its object's origin; anything else is left to RayCaster::Meet.
RayGrid::Solid RayGrid::SolidOf(const btCollisionObject& object) {
    Solid solid{object.getWorldTransform(), btVector3(0, 0, 0), false};
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return solid;
        solid.pose = solid.pose * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return solid;
    solid.half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    solid.box = true;
    return solid;
}

void RayGrid::Build(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi, int layerMask,
                    bool hitTriggers) {
    const btVector3 slack(kSlack, kSlack, kSlack);
    lo_ = lo - slack;
    hi_ = hi + slack;
    objects_.clear();
    boxes_.clear();
    solids_.clear();
    const btDbvtVolume bounds = btDbvtVolume::FromMM(lo_, hi_);
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (!Intersect(node->volume, bounds)) continue;
            if (node->isinternal()) {
                stack_.push_back(node->childs[1]);
                stack_.push_back(node->childs[0]);
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            if (!RayCaster::Accepts(proxy, layerMask, hitTriggers)) continue;
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            objects_.push_back(object);
            boxes_.push_back(node->volume);
            solids_.push_back(SolidOf(*object));
        }
    }

    // Cells of about equal sides, so many that each holds a few objects; but an axis along which the objects are
    // mostly as long as the box (walls against a short ray) is not cut at all, as cutting it would only add cells.
    const btVector3 extent = hi_ - lo_;
    btVector3 reach(0, 0, 0);
    for (const btDbvtVolume& box : boxes_) {
        btVector3 lo = box.Mins(), hi = box.Maxs();
        lo.setMax(lo_);
        hi.setMin(hi_);
        reach += hi - lo;
    }
    const btScalar target =
        static_cast<btScalar>(std::min<size_t>(kCellsPerObject * std::max<size_t>(objects_.size(), 1), kMostCells));
    bool whole[3] = {false, false, false};
    btScalar volume = extent.x() * extent.y() * extent.z();
    int cut = 3;
    for (int axis = 0; axis < 3; ++axis) {
        if (boxes_.empty() || reach[axis] < extent[axis] * static_cast<btScalar>(boxes_.size()) / 2) continue;
        whole[axis] = true;
        volume /= extent[axis];
        --cut;
    }
    const btScalar edge = cut == 0 ? 0 : std::pow(volume / target, btScalar(1) / static_cast<btScalar>(cut));
    for (int axis = 0; axis < 3; ++axis) {
        size_[axis] =
            whole[axis] ? 1 : std::clamp(static_cast<int>(std::ceil(extent[axis] / edge)), 1, kMostCellsPerAxis);
        inverseCell_[axis] = static_cast<btScalar>(size_[axis]) / extent[axis];
    }
    const int cells = size_[0] * size_[1] * size_[2];
    cellStart_.assign(static_cast<size_t>(cells) + 1, 0);
    const auto eachCell = [&](const btDbvtVolume& box, auto&& visit) {
        int first[3], last[3];
        for (int axis = 0; axis < 3; ++axis) {
            first[axis] =
                Clamp(static_cast<int>((box.Mins()[axis] - kSlack - lo_[axis]) * inverseCell_[axis]), size_[axis]);
            last[axis] =
                Clamp(static_cast<int>((box.Maxs()[axis] + kSlack - lo_[axis]) * inverseCell_[axis]), size_[axis]);
        }
        for (int z = first[2]; z <= last[2]; ++z)
            for (int y = first[1]; y <= last[1]; ++y)
                for (int x = first[0]; x <= last[0]; ++x) visit(CellOf(x, y, z));
    };
    for (const btDbvtVolume& box : boxes_)
        eachCell(box, [&](int cell) { ++cellStart_[static_cast<size_t>(cell) + 1]; });
    for (int cell = 0; cell < cells; ++cell) cellStart_[cell + 1] += cellStart_[cell];
    entries_.resize(static_cast<size_t>(cellStart_[cells]));
    cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < boxes_.size(); ++i)
        eachCell(boxes_[i], [&](int cell) { entries_[cursor_[cell]++] = static_cast<int>(i); });
#ifdef __SSE2__
    const size_t row = entries_.size() + kPad;
    slabs_.assign(6 * row, 0.0f);
    for (size_t e = 0; e < entries_.size(); ++e) {
        const btDbvtVolume& box = boxes_[static_cast<size_t>(entries_[e])];
        for (int axis = 0; axis < 3; ++axis) {
            slabs_[static_cast<size_t>(axis) * row + e] = box.Mins()[axis];
            slabs_[static_cast<size_t>(axis + 3) * row + e] = box.Maxs()[axis];
        }
    }
#endif
    seen_.assign(objects_.size(), 0);
    ray_ = 0;
    MeasureClearance();
}

// Two sweeps, each taking the neighbours (faces, edges and corners) the sweep has passed: exact for a distance
// that counts a diagonal step as one. The border stays empty, so no neighbour needs a bounds test; an axis of one
// cell has no neighbours along it.
void RayGrid::MeasureClearance() {
    for (int axis = 0; axis < 3; ++axis) {
        border_[axis] = size_[axis] > 1 ? 1 : 0;
        bordered_[axis] = size_[axis] + 2 * border_[axis];
    }
    const int row = bordered_[0], slice = row * bordered_[1];
    clearance_.assign(static_cast<size_t>(slice * bordered_[2]), kFar);
    for (int z = 0; z < size_[2]; ++z)
        for (int y = 0; y < size_[1]; ++y)
            for (int x = 0; x < size_[0]; ++x) {
                const int cell = CellOf(x, y, z);
                if (cellStart_[cell] != cellStart_[cell + 1]) clearance_[BorderedCellOf(x, y, z)] = 0;
            }
    // The neighbours that come before a cell in the forward sweep's order; the backward sweep mirrors them.
    int before[13], count = 0;
    for (int dz = -border_[2]; dz <= 0; ++dz)
        for (int dy = -border_[1]; dy <= (dz < 0 ? border_[1] : 0); ++dy)
            for (int dx = -border_[0]; dx <= (dz < 0 || dy < 0 ? border_[0] : -border_[0]); ++dx)
                if (dx || dy || dz) before[count++] = dz * slice + dy * row + dx;
    const auto relax = [&](int at, int sign) {
        uint8_t& here = clearance_[at];
        if (here == 0) return;
        int nearest = here;
        for (int n = 0; n < count; ++n) nearest = std::min(nearest, clearance_[at + sign * before[n]] + 1);
        here = static_cast<uint8_t>(std::min<int>(nearest, kFar));
    };
    for (int z = 0; z < size_[2]; ++z)
        for (int y = 0; y < size_[1]; ++y)
            for (int x = 0, at = BorderedCellOf(0, y, z); x < size_[0]; ++x, ++at) relax(at, 1);
    for (int z = size_[2] - 1; z >= 0; --z)
        for (int y = size_[1] - 1; y >= 0; --y)
            for (int x = size_[0] - 1, at = BorderedCellOf(x, y, z); x >= 0; --x, --at) relax(at, -1);
}

bool RayGrid::Holds(const btVector3& from, const btVector3& to) const {
    // One answer from all six sides at once, with no branch to guess.
    bool holds = true;
    for (int axis = 0; axis < 3; ++axis)
        holds &= (std::min(from[axis], to[axis]) >= lo_[axis]) & (std::max(from[axis], to[axis]) <= hi_[axis]);
    return holds;
}

bool RayGrid::Nearest(const btVector3& from, const btVector3& to, RayCaster::Hit& hit) {
    hit.object = nullptr;
    btScalar best = 1;
    if (objects_.empty()) {
        hit.fraction = best;
        return false;
    }
    if (++ray_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        ray_ = 1;
    }
    const TreeRay ray(from, to);
    const btVector3 delta = to - from;
    // Walks the cells in the order the ray crosses them: next is where it leaves the cell along each axis, span the
    // stretch of the ray a cell takes up and rate its inverse, the cells a unit of the ray crosses.
    int cell[3], step[3];
    btScalar next[3], span[3], rate[3];
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar at = (from[axis] - lo_[axis]) * inverseCell_[axis];
        const btScalar along = delta[axis] * inverseCell_[axis];
        cell[axis] = Clamp(static_cast<int>(at), size_[axis]);
        step[axis] = along > 0 ? 1 : (along < 0 ? -1 : 0);
        rate[axis] = std::fabs(along);
        span[axis] = along != 0 ? 1 / rate[axis] : BT_LARGE_FLOAT;
        const btScalar edge = along > 0 ? static_cast<btScalar>(cell[axis] + 1) - at : at - static_cast<btScalar>(cell[axis]);
        next[axis] = along != 0 ? edge * span[axis] : BT_LARGE_FLOAT;
    }
    // Held in locals: the stores into seen_ would otherwise have every load of these repeated.
    const int* const cellStart = cellStart_.data();
    const int* const entries = entries_.data();
    const uint8_t* const clearance = clearance_.data();
    uint32_t* const seen = seen_.data();
#ifdef __SSE2__
    const float* const slabs = slabs_.data();
    const size_t row = entries_.size() + kPad;
    const __m128 ix = _mm_set1_ps(ray.ix), iy = _mm_set1_ps(ray.iy), iz = _mm_set1_ps(ray.iz);
    const __m128 sx = _mm_set1_ps(ray.sx), sy = _mm_set1_ps(ray.sy), sz = _mm_set1_ps(ray.sz);
#endif
    const uint32_t stamp = ray_;
    const int size[3] = {size_[0], size_[1], size_[2]};
    for (bool inside = true; inside;) {
        if (const int clear = clearance[BorderedCellOf(cell[0], cell[1], cell[2])]; clear > 1) {
            // Every cell within clear - 1 of this one is empty: the ray goes on from where it leaves them.
            const btScalar reach = static_cast<btScalar>(clear - 1);
            int out = -1;
            btScalar leave = 1;
            for (int axis = 0; axis < 3; ++axis) {
                const btScalar at = next[axis] + reach * span[axis];
                out = at < leave ? axis : out;
                leave = std::min(leave, at);
            }
            if (out < 0 || best <= leave) break;
            for (int axis = 0; axis < 3; ++axis) {
                // The edges crossed along this axis on the way, no more than the empty cells allow.
                const btScalar edges = (leave - next[axis]) * rate[axis];
                const int whole = static_cast<int>(edges);
                const int before = edges > 0 ? whole + (static_cast<btScalar>(whole) < edges ? 1 : 0) : 0;
                const int crossed = axis == out ? clear : std::min(before, clear - 1) * std::abs(step[axis]);
                cell[axis] += crossed * step[axis];
                next[axis] += static_cast<btScalar>(crossed) * span[axis];
                inside &= (cell[axis] >= 0) & (cell[axis] < size[axis]);
            }
            continue;
        }
        const int here = CellOf(cell[0], cell[1], cell[2]);
        // Which of a cell's boxes the ray meets, as many at once as the machine can, then the exact tests in the
        // cell's order, so that every build finds the same hits.
        const auto exact = [&](int i) {
            if (seen[i] == stamp) return;
            seen[i] = stamp;
            const Solid& solid = solids_[i];
            if (!solid.box) {
                RayCaster::Meet(*objects_[i], from, to, best, hit);
            } else if (RayCaster::MeetBox(solid.half, solid.pose, from, delta, best, hit.normal)) {
                hit.object = objects_[i];
            }
        };
#ifdef __SSE2__
        for (int e = cellStart[here], end = cellStart[here + 1]; e < end; e += 4) {
            const float* const at = slabs + e;
            const __m128 ax = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at), ix), sx);
            const __m128 ay = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at + row), iy), sy);
            const __m128 az = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at + 2 * row), iz), sz);
            const __m128 bx = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at + 3 * row), ix), sx);
            const __m128 by = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at + 4 * row), iy), sy);
            const __m128 bz = _mm_sub_ps(_mm_mul_ps(_mm_loadu_ps(at + 5 * row), iz), sz);
            const __m128 enter = _mm_max_ps(_mm_max_ps(_mm_min_ps(ax, bx), _mm_min_ps(ay, by)),
                                            _mm_max_ps(_mm_min_ps(az, bz), _mm_setzero_ps()));
            const __m128 leave = _mm_min_ps(_mm_min_ps(_mm_max_ps(ax, bx), _mm_max_ps(ay, by)),
                                            _mm_min_ps(_mm_max_ps(az, bz), _mm_set1_ps(best)));
            unsigned met = static_cast<unsigned>(_mm_movemask_ps(_mm_cmple_ps(enter, leave)));
            met &= (1u << std::min(end - e, 4)) - 1;
            for (; met; met &= met - 1) exact(entries[e + __builtin_ctz(met)]);
        }
#else
        for (int e = cellStart[here], end = cellStart[here + 1]; e < end; ++e) {
            btScalar enter;
            if (ray.Meets(boxes_[entries[e]], best, enter)) exact(entries[e]);
        }
#endif
        const int axis = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        // A hit inside this cell is nearer than anything a later cell holds.
        if (best <= next[axis] || next[axis] >= 1) break;
        cell[axis] += step[axis];
        next[axis] += span[axis];
        inside = cell[axis] >= 0 && cell[axis] < size[axis];
    }
    hit.fraction = best;
    return hit.object != nullptr;
}

} // namespace ember
