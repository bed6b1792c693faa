/*
 * Forwards scene queries to the current PhysicsWorld, adding the process-wide trigger setting to
 * those that need it. The single-ray overloads funnel into the first Raycast, and RaycastAll fills
 * a fresh list through RaycastNonAlloc, so each kind of query reaches the world in one place.
 */
#include "ember/physics/Physics.h"

#include "ember/core/ProcessState.h"
#include "ember/physics/PhysicsWorld.h"

namespace ember {

namespace {
// Registered during static initialisation with a reset and a text description of the setting. The
// reset value must match the initial value of queriesHitTriggers_ in the header, or a reset would
// differ from a fresh start.
const bool registered = ProcessState::Register(
    {"ray queries", [] { Physics::SetQueriesHitTriggers(true); },
     [] { return std::string(Physics::queriesHitTriggers() ? "hit triggers" : "pass triggers"); }});
} // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask, queriesHitTriggers_);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastNonAlloc(ray, hits, maxDistance, layerMask);
    return hits;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, int layerMask) {
    PhysicsWorld::Current().RaycastAll(ray, results, maxDistance, layerMask, queriesHitTriggers_);
    return static_cast<int>(results.size());
}

// Mask and trigger setting are handed over here, not by RaycastInBatch, so a batch must be begun
// before its rays are cast.
void Physics::BeginRayBatch(int layerMask) { PhysicsWorld::Current().BeginRayBatch(layerMask, queriesHitTriggers_); }

void Physics::BeginRayBatch(int layerMask, const Bounds& within) {
    PhysicsWorld::Current().BeginRayBatch(layerMask, queriesHitTriggers_, &within);
}

bool Physics::RaycastInBatch(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return PhysicsWorld::Current().RaycastInBatch(ray, hit, maxDistance);
}

void Physics::SyncTransforms() { PhysicsWorld::Current().SyncTransforms(); }

} // namespace ember
