// PhysicsWorld: the current world's physics scene on Bullet. One Bullet step per fixed step, then trigger
// enters for pairs that began to overlap, delivered after the step. Colliders and bodies register
// themselves while enabled; transforms are read into the scene before each step and before queries.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/WorldService.h"
#include "ember/math/Bounds.h"
#include "ember/math/Ray.h"

#include <memory>
#include <vector>

namespace ember {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public WorldService, public FrameSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Current();

    void Run(FramePhase phase) override;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
    void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask, bool hitTriggers);
    // Many short rays with one mask, as a particle system's step casts them: the scene is synced once, then each
    // RaycastInBatch answers as Raycast would, with shapes met in closed form. The next BeginRayBatch replaces it.
    // Given the box the batch's rays keep to, the colliders there are sorted once into cells for all of them.
    void BeginRayBatch(int layerMask, bool hitTriggers, const Bounds* within = nullptr);
    bool RaycastInBatch(const Ray& ray, RaycastHit& hit, float maxDistance);
    // The same for the path from..to, telling only the collider it meets first (null for none), as a particle's
    // step needs no more.
    Collider* FirstInBatch(Vector3 from, Vector3 to);
    void SyncTransforms();
    // Steps run since the world began.
    int stepCount() const;

    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    // A body's mass, drag, gravity, kinematic switch or constraints changed.
    void Refresh(Rigidbody& body);
    // A collider's geometry or a body's settings changed: read them again before the next query or step.
    void MarkChanged();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace ember
