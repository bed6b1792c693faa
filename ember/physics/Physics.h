// Physics: scene queries against the colliders of the current world. A ray meets a collider's surface from
// outside; triggers count when queriesHitTriggers is set. Colliders are seen where they stood at the last
// physics step, at the first query of a frame or at the last SyncTransforms, whichever came last.
#pragma once

#include "ember/math/Bounds.h"
#include "ember/math/Ray.h"
#include "ember/physics/PhysicsSettings.h"
#include "ember/physics/RaycastHit.h"

#include <limits>
#include <vector>

namespace ember {

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << PhysicsSettings::kIgnoreRaycastLayer;
    static constexpr int DefaultRaycastLayers = AllLayers & ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Rays longer than this (an infinite one included) are cut to it: float precision of the hit fades beyond.
    static constexpr float MaxRayLength = 10000.0f;

    static bool queriesHitTriggers() { return queriesHitTriggers_; }
    static void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // The nearest hit within maxDistance on the layers of layerMask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);

    // Every hit, in the order the broadphase meets them (not sorted by distance).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
    // The same into a list the caller keeps, so a hot loop allocates nothing; returns the count.
    static int RaycastNonAlloc(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = Infinity,
                               int layerMask = DefaultRaycastLayers);

    // Many short rays with one mask (a particle system's step): each RaycastInBatch answers as Raycast with the
    // batch's mask would, the colliders seen as they stood when the batch began. One batch at a time.
    static void BeginRayBatch(int layerMask = DefaultRaycastLayers);
    // The same for rays that all keep inside `within`: the colliders there are sorted once for the whole batch.
    static void BeginRayBatch(int layerMask, const Bounds& within);
    static bool RaycastInBatch(const Ray& ray, RaycastHit& hit, float maxDistance);

    // Moves every collider to where its transform is now.
    static void SyncTransforms();

private:
    static inline bool queriesHitTriggers_ = true;
};

} // namespace ember
