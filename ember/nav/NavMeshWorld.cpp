/*
 * Turns a triangle soup into one Detour mesh and answers nearest-point queries on it. Build checks
 * its input, drops the old mesh, runs the Recast stages in their fixed order, each feeding the
 * next, and packs the resulting polygons for Detour. The Recast buffers last only for the build,
 * while the mesh and its query live in Impl until the next Build, Clear or destruction. The query
 * is created last, so its presence is what tells the other methods that a mesh is ready.
 */
#include "ember/nav/NavMeshWorld.h"

#include "ember/core/World.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace ember {

namespace {

constexpr unsigned short kWalkableFlag = 1; // Detour skips polygons whose flags are 0
// Detour refuses polygons with more than DT_VERTS_PER_POLYGON corners, which is 6.
constexpr int kMaxVertsPerPoly = 6;
// The most polygons one SamplePosition weighs; their references sit in an array on the stack.
constexpr int kMaxSampledPolys = 256;

// Owns the intermediate results of one build, so that a Require that throws halfway still frees
// the stages done so far. Stages not reached stay null, which the rcFree functions accept.
struct RecastBuffers {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastBuffers() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

void Require(bool ok, const char* stage) {
    if (!ok) throw std::runtime_error(std::string("Building the navigation mesh failed at ") + stage);
}

// Runs before anything is divided by a cell size or the old mesh is dropped.
void CheckSettings(const NavMeshBuildSettings& s) {
    auto positive = [](float v, const char* name) {
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // refused too.
        if (!(v > 0.0f)) throw std::invalid_argument(std::string("NavMeshBuildSettings.") + name + " must be above 0");
    };
    positive(s.agentHeight, "agentHeight");
    positive(s.cellSize, "cellSize");
    positive(s.cellHeight, "cellHeight");
    if (s.agentRadius < 0.0f || s.agentClimb < 0.0f)
        throw std::invalid_argument("NavMeshBuildSettings.agentRadius and agentClimb must be 0 or more");
    if (s.maxSlope < 0.0f || s.maxSlope >= 90.0f)
        throw std::invalid_argument("NavMeshBuildSettings.maxSlope must be between 0 and 90 degrees");
}

} // namespace

// The filter keeps Detour's defaults, which accept polygons with any flag set, so kWalkableFlag is
// enough to be found.
struct NavMeshWorld::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    float agentRadius = 0;

    ~Impl() { Free(); }
    void Free() {
        // The query points into the mesh, so it goes first. The pointers are then nulled because
        // Free runs again from the destructor and from later Clear calls.
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        query = nullptr;
        mesh = nullptr;
        agentRadius = 0;
    }
};

NavMeshWorld::NavMeshWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Current() { return World::Current().Service<NavMeshWorld>(); }

// Bad settings or indices throw before Clear and leave the previous mesh in use; a stage that
// fails later throws with no mesh left. No triangles, or none walkable, is not an error: the world
// simply has no mesh afterwards.
void NavMeshWorld::Build(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices,
                         std::span<const int> indices) {
    CheckSettings(settings);
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Navigation mesh triangles need indices in threes, got " +
                                    std::to_string(indices.size()));
    for (int index : indices)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size())
            throw std::invalid_argument("Navigation mesh index " + std::to_string(index) + " is outside the " +
                                        std::to_string(vertices.size()) + " vertices");
    Clear();
    if (indices.empty()) return;

    // There is a vertex 0, since at least one index exists and has passed the range check. Recast
    // reads the vertices as a flat run of floats, which the assertion below guards.
    const float* verts = &vertices[0].x;
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    const int vertCount = static_cast<int>(vertices.size());
    const int triCount = static_cast<int>(indices.size() / 3);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.maxSlope;
    // Recast counts in cells. Headroom and radius round up and climb rounds down, so rounding
    // never makes the agent smaller or more agile than asked. With the default settings, 2.0 /
    // 0.02 gives 100 cells of height, 0.4 / 0.02 gives 20 of climb and 0.5 / 0.1 gives 5 of
    // radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes are in cells, so their real area follows cellSize: at 0.1 m, 64 cells are 0.64
    // square metres and 400 are 4.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = 6.0f * cfg.cs;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext context(false);
    RecastBuffers b;
    b.solid = rcAllocHeightfield();
    Require(b.solid &&
                rcCreateHeightfield(&context, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "the heightfield");
    // Triangles start as unwalkable and marking only raises those that face up within the slope
    // limit. The rest are rasterized as well, so walls and steep faces still block.
    std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, vertCount, indices.data(), triCount, areas.data());
    Require(rcRasterizeTriangles(&context, verts, vertCount, indices.data(), areas.data(), triCount, *b.solid,
                                 cfg.walkableClimb),
            "rasterizing");
    // The ledge filter must follow this one, which would otherwise make spans walkable again that
    // it had ruled out.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *b.solid);

    b.compact = rcAllocCompactHeightfield();
    Require(b.compact &&
                rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.compact),
            "the compact heightfield");
    // This is what keeps the mesh agentRadius from edges and walls. It comes before the distance
    // field and regions, which are worked out from the ground that remains.
    Require(rcErodeWalkableArea(&context, cfg.walkableRadius, *b.compact), "eroding by the agent radius");
    Require(rcBuildDistanceField(&context, *b.compact), "the distance field");
    Require(rcBuildRegions(&context, *b.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");

    b.contours = rcAllocContourSet();
    Require(b.contours &&
                rcBuildContours(&context, *b.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.contours),
            "contours");
    b.polys = rcAllocPolyMesh();
    Require(b.polys && rcBuildPolyMesh(&context, *b.contours, cfg.maxVertsPerPoly, *b.polys), "polygons");
    b.detail = rcAllocPolyMeshDetail();
    Require(b.detail && rcBuildPolyMeshDetail(&context, *b.polys, *b.compact, cfg.detailSampleDist,
                                              cfg.detailSampleMaxError, *b.detail),
            "the detail mesh");
    // Must precede dtCreateNavMeshData, which fails on an empty polygon set and would turn ground
    // without a walkable spot into an exception.
    if (b.polys->npolys == 0) return; // nothing walkable: no mesh, every sample misses

    for (int i = 0; i < b.polys->npolys; ++i)
        b.polys->flags[i] = b.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = b.polys->verts;
    params.vertCount = b.polys->nverts;
    params.polys = b.polys->polys;
    params.polyAreas = b.polys->areas;
    params.polyFlags = b.polys->flags;
    params.polyCount = b.polys->npolys;
    params.nvp = b.polys->nvp;
    params.detailMeshes = b.detail->meshes;
    params.detailVerts = b.detail->verts;
    params.detailVertsCount = b.detail->nverts;
    params.detailTris = b.detail->tris;
    params.detailTriCount = b.detail->ntris;
    // Here the agent's sizes are in metres, not cells; the vertices above stay in cells, and
    // Detour places them with bmin, cs and ch.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, b.polys->bmin);
    rcVcopy(params.bmax, b.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    Require(dtCreateNavMeshData(&params, &data, &size), "the Detour data");
    // With DT_TILE_FREE_DATA the mesh owns the data block once init has succeeded, and freeing the
    // mesh releases it.
    impl_->mesh = dtAllocNavMesh();
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        if (!impl_->mesh) dtFree(data);
        impl_->Free();
        Require(false, "the Detour mesh");
    }
    impl_->query = dtAllocNavMeshQuery();
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 2048))) {
        // Frees the finished mesh as well, so a failed build leaves no mesh without a query.
        impl_->Free();
        Require(false, "the Detour query");
    }
    // Set only after everything has succeeded, so the radius is 0 whenever there is no mesh.
    impl_->agentRadius = settings.agentRadius;
}

void NavMeshWorld::Clear() { impl_->Free(); }

bool NavMeshWorld::hasMesh() const { return impl_->query != nullptr; }

float NavMeshWorld::agentRadius() const { return impl_->agentRadius; }

bool NavMeshWorld::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) const {
    hit = {};
    // The negated test refuses NaN as well as negative distances; 0 is allowed and finds only a
    // point lying on the mesh.
    if (!impl_->query || !(maxDistance >= 0.0f)) return false;
    // Detour searches a box, so gather the polygons of the cube around the point and keep the nearest one
    // within the sphere.
    const float center[3] = {point.x, point.y, point.z};
    const float halfExtents[3] = {maxDistance, maxDistance, maxDistance};
    std::array<dtPolyRef, kMaxSampledPolys> polys;
    int count = 0;
    impl_->query->queryPolygons(center, halfExtents, &impl_->filter, polys.data(), &count, kMaxSampledPolys);
    // Starting at maxDistance cuts the cube down to the sphere: with a reach of 1, a closest point
    // offset by (0.8, 0.8, 0) is inside the cube but about 1.13 away, so it is passed over. A
    // point exactly at the limit counts.
    float best = maxDistance;
    for (int i = 0; i < count; ++i) {
        float closest[3];
        if (dtStatusFailed(impl_->query->closestPointOnPoly(polys[i], center, closest, nullptr))) continue;
        const Vector3 candidate(closest[0], closest[1], closest[2]);
        const float distance = (candidate - point).magnitude();
        if (distance <= best) {
            best = distance;
            hit.position = candidate;
            hit.distance = distance;
            hit.hit = true;
        }
    }
    return hit.hit;
}

} // namespace ember
