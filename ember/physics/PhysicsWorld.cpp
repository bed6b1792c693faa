/*
 * Mirrors the game's colliders and rigidbodies into a Bullet scene, steps it, and answers ray
 * queries against it. Attaching gives a collider or body a proxy; Sync carries moved transforms
 * and changed geometry from the game to Bullet, and Step carries body poses back after simulating.
 * Queries outside a batch sync first if the scene was marked dirty or a new frame began, while
 * batched rays rely on the sync done when the batch began. Trigger enters are gathered at the end
 * of a step and sent afterwards, so handlers run outside the loops over proxies.
 */
#include "ember/physics/PhysicsWorld.h"

#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"
#include "ember/physics/BodyProxy.h"
#include "ember/physics/Collider.h"
#include "ember/physics/Physics.h"
#include "ember/physics/PhysicsSettings.h"
#include "ember/physics/RayCaster.h"
#include "ember/physics/RayGrid.h"
#include "ember/physics/RaycastHit.h"
#include "ember/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// The body's own shape on a body that the step moves, as opposed to one that goes where it is sent.
bool Pushed(const ColliderProxy& p) { return p.primary && !p.rigidbody->isKinematic(); }

// Statics never meet statics, a body never meets its own colliders, solids that nothing pushes (statics and
// kinematic bodies) pass through each other unseen, and the layer matrix has the last word. Bullet's own
// group/mask test is two-way; this replaces it with one rule.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const ColliderProxy* pa = ColliderProxy::Of(static_cast<btCollisionObject*>(a->m_clientObject));
        const ColliderProxy* pb = ColliderProxy::Of(static_cast<btCollisionObject*>(b->m_clientObject));
        if (!pa || !pb) return false;
        // A null rigidbody marks a static collider. With two statics turned away here, equal
        // pointers on the next line can only mean one shared body.
        if (!pa->rigidbody && !pb->rigidbody) return false;
        if (pa->rigidbody == pb->rigidbody) return false;
        // A trigger lets the pair through even when nothing is pushed, so a kinematic body still
        // sets off a static trigger. A collider that merely rides on a body is not primary and so
        // does not count as pushed, even if its body is dynamic.
        if (!pa->isTrigger && !pb->isTrigger && !Pushed(*pa) && !Pushed(*pb)) return false;
        return PhysicsSettings::LayersCollide(pa->layer, pb->layer);
    }
};

// A pushed body that has moved slower than this for two seconds sleeps: its pairs with other sleepers are left
// as they were until something wakes it. Well below any speed the game gives a body on purpose.
constexpr float kSleepingSpeed = 0.05f;

// A hit of RayCaster's as the game sees it.
void Answer(const RayCaster::Hit& nearest, const btVector3& from, const btVector3& to, float length, RaycastHit& hit) {
    hit.collider = ColliderProxy::Of(nearest.object)->collider;
    // The fraction is a share of the segment from..to, which is `length` long: fraction 0.25 on an
    // 8-unit ray gives a distance of 2.
    hit.point = FromBullet(from.lerp(to, nearest.fraction));
    hit.normal = FromBullet(nearest.normal);
    hit.distance = nearest.fraction * length;
}

// Collects each accepted hit along a ray instead of the closest one. Hits land in `hits` in the
// order Bullet finds them, which is not by distance.
struct EveryRay final : btCollisionWorld::RayResultCallback {
    EveryRay(const btVector3& from, const btVector3& to, float len, int mask, bool triggers,
             std::vector<RaycastHit>& out)
        : from(from), to(to), length(len), layerMask(mask), hitTriggers(triggers), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayCaster::Accepts(proxy, layerMask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_collisionObject = result.m_collisionObject;
        RaycastHit& hit = hits.emplace_back();
        hit.collider = ColliderProxy::Of(result.m_collisionObject)->collider;
        // Bullet reports some normals in the object's own frame; those are turned into the world's
        // before the game sees them.
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FromBullet(normal.normalized());
        hit.point = FromBullet(from.lerp(to, result.m_hitFraction));
        hit.distance = result.m_hitFraction * length;
        // Returning the untouched starting fraction of 1 keeps Bullet from clipping the ray at
        // this hit, so colliders behind it are still reported.
        return m_closestHitFraction;
    }
    btVector3 from, to;
    float length;
    int layerMask;
    bool hitTriggers;
    std::vector<RaycastHit>& hits;
};

// Builds the Bullet shape with the scale baked in, so a scale change needs a new shape. A kind not
// listed in the switch gives null.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vector3 scale) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(ToBullet(Vector3::Scale(shape.size, scale) * 0.5f));
        // The default margin rounds a box's corners; contacts and rays must meet the true faces.
        box->setMargin(0.0f);
        return box;
    }
    case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched, so the largest axis scales it: radius 0.5 under scale (1,
        // 3, 2) becomes 1.5.
        return std::make_unique<btSphereShape>(shape.radius * std::max({scale.x, scale.y, scale.z}));
    case ColliderShape::Kind::Capsule: {
        const int axis = std::clamp(shape.direction, 0, 2);
        // The radius follows the larger of the two axes across the capsule; for direction 1 (y)
        // these are z and x.
        const float r = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        // The height includes both round ends, while Bullet wants only the straight part. Height 2
        // and radius 0.5 leave 2 - 1 = 1; height 0.8 would leave -0.2, which becomes 0, a plain
        // sphere.
        const float cylinder = std::max(shape.height * scale[axis] - 2.0f * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    }
    return nullptr;
}

btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

// Bullet's damping scales velocity by (1 - d)^dt; this d slows a body like a drag coefficient does.
float DampingOf(float drag) { return std::clamp(1.0f - Mathf::Exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// A pair of colliders keyed by instance id. Only the ids take part in ordering and equality, so
// the sorted lists compare alike from step to step; the pointers are just carried along.
struct Overlap {
    int a = 0, b = 0; // instance ids, a < b
    Collider* first = nullptr;
    Collider* second = nullptr;
    bool operator<(const Overlap& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Overlap& o) const { return a == o.a && b == o.b; }
};

// Holds Refs rather than plain pointers, because a handler for an earlier entry may destroy a
// collider that a later entry names.
struct TriggerEnter {
    Ref<Collider> first;
    Ref<Collider> second;
};

} // namespace

struct PhysicsWorld::Impl {
    World* world = nullptr;
    // The scene is built from pointers to the four members before it, so they must stay declared
    // ahead of it: they are then constructed first and destroyed last.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld scene{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    Vector3 gravity;

    // Owners of the proxies. Components, Bullet user pointers and other proxies hold raw pointers
    // to them, which stay good when the vectors grow because each proxy has its own allocation.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    // The pairs that overlapped after the last step, sorted. The lists below are working space for
    // the next comparison, kept as members so that their storage is reused.
    std::vector<Overlap> overlaps;
    std::vector<Overlap> touching;
    std::vector<Overlap> started;
    std::vector<TriggerEnter> enters;

    // Set when the scene may lag behind the game, so that the next query syncs even within the
    // same frame.
    bool dirty = true;
    bool geometryChanged = true; // every collider is checked again, moved or not
    uint64_t syncedFrame = ~uint64_t{0};

    RayCaster rays;
    RayGrid grid;
    int batchMask = 0;
    bool batchTriggers = false;
    // Objects put into or taken out of the scene: a batch's grid holds only what was there when it was made.
    uint64_t sceneChanges = 0;
    // The value of sceneChanges when the batch's grid was built; all ones means that there is no
    // usable grid.
    uint64_t gridChanges = ~uint64_t{0};
    int steps = 0;

    Impl() {
        // Set before anything is added, since Bullet asks the filter when a pair first forms, not
        // again at each step.
        scene.getPairCache()->setOverlapFilterCallback(&filter);
        // Sleepers keep their boxes; everything that moves updates its own.
        scene.setForceUpdateAllAabbs(false);
        SetGravity(PhysicsSettings::gravity());
    }

    // Objects leave the scene before their proxies are freed, and the components' back pointers
    // are cleared so that one that outlives this world holds no dangling proxy. Primary colliders
    // have no object of their own; they go with their body.
    ~Impl() {
        for (auto& p : colliders) {
            if (p->object) scene.removeCollisionObject(p->object.get());
            p->collider->proxy_ = nullptr;
        }
        for (auto& b : bodies) {
            scene.removeRigidBody(b->body.get());
            b->rigidbody->proxy_ = nullptr;
        }
    }

    // Remembers the value as well as passing it on: Step compares it with the project setting, and
    // ApplySettings hands it to single bodies.
    void SetGravity(Vector3 g) {
        gravity = g;
        scene.setGravity(ToBullet(g));
    }

    // The maths types compare within a tolerance; a transform nudged by less than that must still reach Bullet,
    // or many small steps (a slow turn) stall short of their goal.
    static bool SamePose(Vector3 p, Quaternion r, Vector3 q, Quaternion s) {
        return p.x == q.x && p.y == q.y && p.z == q.z && r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w;
    }

    // The centre goes through the whole transform, scale included, while the pose itself carries
    // no scale; that is already in the shape MakeShape built.
    static void ShapePose(const Collider& c, Vector3& position, Quaternion& rotation) {
        position = c.transform().TransformPoint(c.center());
        rotation = c.transform().rotation();
    }

    // Reads the collider into its proxy and enters it into the scene in one of two ways. The first
    // collider built on the body's own game object becomes the body's shape (primary); any other
    // gets a collision object of its own. The proxy must be new or have been through Unbuild.
    void Build(ColliderProxy& p) {
        Collider& c = *p.collider;
        p.rigidbody = c.attachedRigidbody();
        p.body = p.rigidbody ? p.rigidbody->proxy_ : nullptr;
        // The rigidbody may exist without being attached yet. The collider then counts as static
        // until Attach for that body rebinds it.
        if (!p.body) p.rigidbody = nullptr;
        p.shape = c.shape();
        p.scale = c.AbsoluteScale();
        p.layer = c.gameObject().layer();
        p.isTrigger = c.isTrigger();
        p.transformStamp = c.transform().placementStamp();
        p.btShape = MakeShape(p.shape, p.scale);
        // With two boxes on the body's object, the first one built takes the slot and the second
        // rides along; a collider on a child object always rides.
        p.primary = p.body && !p.body->primary && &c.gameObject() == &p.rigidbody->gameObject();
        if (p.primary) {
            p.body->primary = &p;
            InstallBodyShape(*p.body);
            return;
        }
        p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(p.btShape.get());
        p.object->setUserPointer(&p);
        // Riders are kinematic to Bullet: Sync moves them after their transform, and the solver
        // never does.
        int flags = p.rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(flags);
        // Awake for its first step, so that what it overlaps now is found.
        p.object->setActivationState(ACTIVE_TAG);
        ShapePose(c, p.position, p.rotation);
        p.object->setWorldTransform(Pose(p.position, p.rotation));
        scene.addCollisionObject(p.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        ++sceneChanges;
    }

    // Takes the collider out of the scene but keeps its proxy, so that Build can enter it again.
    void Unbuild(ColliderProxy& p) {
        // Must come before the removal, which also drops the contact manifolds that this search
        // reads.
        if (p.object) WakeTouching(*p.object);
        if (p.primary) {
            // The body goes on with its empty shape. A rider on the same object is not promoted
            // here; the slot is filled by the next collider built there.
            p.body->primary = nullptr;
            p.primary = false;
            InstallBodyShape(*p.body);
        } else if (p.object) {
            scene.removeCollisionObject(p.object.get());
            p.object.reset();
            ++sceneChanges;
        }
        // Freed only now that neither the scene nor the body refers to it.
        p.btShape.reset();
        p.body = nullptr;
        p.rigidbody = nullptr;
    }

    // Swaps the body's shape and applies its settings with the body out of the scene, then puts it
    // back, because Bullet sorts bodies into its lists by their flags when they are added. Refresh
    // comes through here too, even if only a setting changed.
    void InstallBodyShape(BodyProxy& b) {
        btRigidBody& body = *b.body;
        ++sceneChanges;
        if (body.isInWorld()) scene.removeRigidBody(&body);
        btCollisionShape* shape = &b.emptyShape;
        // The old compound can go because the body has just left the scene and gets its new shape
        // below.
        b.offsetShape.reset();
        if (b.primary) {
            // Bullet centres a shape on the body's origin, so an off-centre collider is wrapped in
            // a compound that shifts it, and the origin stays the centre of mass. Centre (0, 1, 0)
            // under scale 2 is shifted by (0, 2, 0).
            const Vector3 offset = Vector3::Scale(b.primary->shape.center, b.primary->scale);
            if (offset != Vector3::zero()) {
                b.offsetShape = std::make_unique<btCompoundShape>(false, 1);
                b.offsetShape->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(offset)),
                                             b.primary->btShape.get());
                shape = b.offsetShape.get();
            } else {
                shape = b.primary->btShape.get();
            }
        }
        body.setCollisionShape(shape);
        // Null while the body has no primary collider; the pair filter and the rays then pass it
        // over.
        body.setUserPointer(b.primary);
        // Comes after the shape is set, since the inertia is worked out from it, and before the
        // body is added, since the flags decide how it is filed.
        ApplySettings(b);
        scene.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // Adding a body gives it the world's gravity; a body without gravity takes it off again.
        if (!b.rigidbody->useGravity()) body.setGravity(btVector3(0, 0, 0));
        // Bullet files a body of mass 0 (a kinematic one) as a sleeping static; it starts awake here.
        body.activate(true);
    }

    void ApplySettings(BodyProxy& b) {
        const Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE |
                      btCollisionObject::CF_STATIC_OBJECT | BT_DISABLE_WORLD_GRAVITY);
        if (rb.isKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // A body with no collider of its own, or with a trigger as its collider, may report
        // contacts but neither pushes nor is pushed by them.
        if (!b.primary || b.primary->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        body.setFlags(rb.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                      : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        if (rb.isKinematic()) {
            // Mass 0 leaves no inverse mass, so no force or impulse moves the body; it goes where
            // transforms and targets put it.
            body.setMassProps(0.0f, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            if (b.primary) {
                body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
            } else {
                // A body without a collider turns like a ball of half a unit.
                const float i = 0.1f * rb.mass();
                // A solid ball has inertia 2/5 * m * r * r, which for r = 0.5 is 0.1 * m; a mass
                // of 2 gives 0.2 about each axis.
                inertia.setValue(i, i, i);
            }
            body.setMassProps(rb.mass(), inertia);
        }
        body.setDamping(DampingOf(rb.drag()), DampingOf(rb.angularDrag()));
        const RigidbodyConstraints c = rb.constraints();
        using RC = RigidbodyConstraints;
        // A factor of 0 cancels what forces and impulses would do along that axis; freezing only y
        // gives (1, 0, 1).
        body.setLinearFactor(btVector3(HasConstraint(c, RC::FreezePositionX) ? 0 : 1,
                                       HasConstraint(c, RC::FreezePositionY) ? 0 : 1,
                                       HasConstraint(c, RC::FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3(HasConstraint(c, RC::FreezeRotationX) ? 0 : 1,
                                        HasConstraint(c, RC::FreezeRotationY) ? 0 : 1,
                                        HasConstraint(c, RC::FreezeRotationZ) ? 0 : 1));
        body.setGravity(rb.useGravity() ? ToBullet(gravity) : btVector3(0, 0, 0));
        body.setSleepingThresholds(kSleepingSpeed, kSleepingSpeed);
        // Turns the inertia set above into world space at the body's present rotation, so it has
        // to follow setMassProps.
        body.updateInertiaTensor();
    }

    // Rebuilds every collider under `root` so each finds the body it now belongs to.
    void Rebind(GameObject& root) {
        // Colliders without a proxy are not attached to the scene and are left alone.
        std::vector<ColliderProxy*> affected;
        for (Collider* c : root.GetComponentsInChildren<Collider>(true))
            if (c->proxy_) affected.push_back(c->proxy_);
        // All are taken out before any goes back in, so the primary slot is free and is given out
        // afresh in the order of the list.
        for (ColliderProxy* p : affected) Unbuild(*p);
        for (ColliderProxy* p : affected) Build(*p);
        dirty = true;
    }

    // Sets the interpolation pose along with the real one. Bullet derives a kinematic body's
    // velocity from the difference between them, so a body placed this way gets no speed from the
    // jump. Its existing velocity is left as it is.
    static void Teleport(btRigidBody& body, Vector3 position, Quaternion rotation) {
        const btTransform pose = Pose(position, rotation);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }

    // Only what moved or changed since the last look is read again: a transform's stamp says whether it moved.
    void Sync() {
        for (auto& b : bodies) {
            const Transform& t = b->rigidbody->transform();
            if (t.placementStamp() == b->transformStamp) continue;
            const Vector3 position = t.position();
            const Quaternion rotation = t.rotation();
            b->transformStamp = t.placementStamp();
            // A stamp may change while the pose stays the same; such a body is neither moved nor
            // woken.
            if (!SamePose(position, rotation, b->transformPosition, b->transformRotation)) {
                Teleport(*b->body, position, rotation);
                b->body->activate(true);
                // Keeps a kinematic body awake through the coming step, so that pairs at its new
                // place are found before it may sleep.
                b->teleported = true;
                b->transformPosition = position;
                b->transformRotation = rotation;
                // Automatic box updates skip sleepers and happen only in a step, but a query may
                // walk the tree before that.
                scene.updateSingleAabb(b->body.get());
            }
        }
        for (auto& p : colliders) {
            const Collider& c = *p->collider;
            const Transform& t = c.transform();
            // The layer is compared separately because it can change without the transform moving.
            if (!geometryChanged && t.placementStamp() == p->transformStamp && c.gameObject().layer() == p->layer)
                continue;
            // These cannot be patched in place: the scale is baked into the shape, and the layer
            // and trigger flag decide which pairs the filter let in. Rebuilding makes Bullet ask
            // again.
            if (c.shape() != p->shape || c.AbsoluteScale() != p->scale || c.gameObject().layer() != p->layer ||
                c.isTrigger() != p->isTrigger) {
                Unbuild(*p);
                Build(*p);
                continue;
            }
            p->transformStamp = t.placementStamp();
            // A primary collider has no object; its body was placed in the loop above.
            if (!p->object) continue;
            Vector3 position;
            Quaternion rotation;
            ShapePose(c, position, rotation);
            if (!SamePose(position, rotation, p->position, p->rotation)) {
                p->position = position;
                p->rotation = rotation;
                p->object->setWorldTransform(Pose(position, rotation));
                // Awake for the next step: what it now meets is found, and what rested on it falls.
                p->object->activate(true);
                WakeTouching(*p->object);
                scene.updateSingleAabb(p->object.get());
            }
        }
        dirty = false;
        geometryChanged = false;
        syncedFrame = Time::frameCount();
    }

    // The grid answers only if it was built for this batch, nothing has entered or left the scene
    // since, and the whole segment lies in its box. Otherwise the ray walks the broadphase with
    // the same mask and trigger choice.
    bool NearestInBatch(const btVector3& from, const btVector3& to, RayCaster::Hit& nearest) {
        return gridChanges == sceneChanges && grid.Holds(from, to)
                   ? grid.Nearest(from, to, nearest)
                   : rays.Nearest(broadphase, from, to, batchMask, batchTriggers, nearest);
    }

    // Syncs at most once a frame unless something sets `dirty`. A transform moved after that sync
    // is seen by later queries in the frame only once the scene is marked dirty, SyncTransforms is
    // called or a step runs.
    void EnsureSynced() {
        if (dirty || syncedFrame != Time::frameCount()) Sync();
    }

    void Step(float dt) {
        if (PhysicsSettings::gravity() != gravity) SetGravity(PhysicsSettings::gravity());
        Sync();
        for (auto& b : bodies) {
            if (!b->hasTargetPosition && !b->hasTargetRotation) continue;
            // Starts from the present pose, so a body given only a target position keeps its
            // rotation, and the other way round.
            btTransform pose = b->body->getWorldTransform();
            if (b->hasTargetPosition) pose.setOrigin(ToBullet(b->targetPosition));
            if (b->hasTargetRotation) pose.setRotation(ToBullet(b->targetRotation));
            // A kinematic body keeps its previous pose as the start of the sweep, so Bullet gives it the velocity
            // of the move; a dynamic one is placed.
            if (b->rigidbody->isKinematic())
                b->body->setWorldTransform(pose);
            else
                Teleport(*b->body, FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        }
        // With 0 substeps Bullet runs one step of exactly dt and carries no remainder over to the
        // next call.
        scene.stepSimulation(dt, 0, dt);
        ++steps;
        SettleColliders();
        for (auto& b : bodies) {
            const bool moved = b->hasTargetPosition || b->hasTargetRotation || b->placedOnBody;
            // A kinematic body goes only where it is sent: once a step has seen it stand still (and so given it
            // no speed), it sleeps until it is sent somewhere.
            if (b->rigidbody->isKinematic() && !moved && !b->teleported) b->body->setActivationState(ISLAND_SLEEPING);
            // Targets and marks last for one step; a kinematic body must be sent again to keep
            // moving.
            b->hasTargetPosition = b->hasTargetRotation = b->placedOnBody = b->teleported = false;
            // For a kinematic body that was not sent anywhere the transform is the source, so
            // there is nothing to write back.
            if (b->rigidbody->isKinematic() && !moved) continue;
            const btTransform& pose = b->body->getWorldTransform();
            Transform& t = b->rigidbody->transform();
            t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
            // Read back from the transform rather than from Bullet, because going through a parent
            // can change the last bits and SamePose compares exactly. With the new stamp stored
            // too, the next Sync does not take this write for a move by the game.
            b->transformPosition = t.position();
            b->transformRotation = t.rotation();
            b->transformStamp = t.placementStamp();
        }
        // The poses just written also move riders and other children, which Bullet has not seen
        // yet.
        dirty = true;
        CollectTriggerEnters();
    }

    // Statics sleep unless they moved since the last step; riders sleep and wake with their body.
    void SettleColliders() {
        for (auto& p : colliders) {
            if (!p->object) continue;
            // A collider without a body is static and always ends up asleep here, having had its
            // one awake step after being built or moved.
            const bool awake = p->body && p->body->body->isActive();
            p->object->setActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
    }

    // Sleepers that touch a collider that moves or goes away wake up, or they would hang on where it was.
    void WakeTouching(const btCollisionObject& object) {
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getBody0() == &object) m->getBody1()->activate(true);
            if (m->getBody1() == &object) m->getBody0()->activate(true);
        }
    }

    // Finds the pairs that overlap now but did not after the previous step. With (1,2) known and
    // (1,2), (1,5) touching now, only (1,5) is started. Pairs that have parted simply drop out, so
    // meeting again counts as a new enter.
    void CollectTriggerEnters() {
        touching.clear();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const ColliderProxy* a = ColliderProxy::Of(m->getBody0());
            const ColliderProxy* b = ColliderProxy::Of(m->getBody1());
            if (!a || !b || (!a->isTrigger && !b->isTrigger) || (!a->rigidbody && !b->rigidbody)) continue;
            // A manifold alone proves little: Bullet keeps contact points for shapes that are
            // merely close, with a positive distance. Only touching or penetrating points count.
            bool overlapping = false;
            for (int j = 0; j < m->getNumContacts() && !overlapping; ++j)
                overlapping = m->getContactPoint(j).getDistance() <= 0.0f;
            if (!overlapping) continue;
            Overlap o{a->collider->GetInstanceID(), b->collider->GetInstanceID(), a->collider, b->collider};
            // Bullet may name a pair in either order; putting the smaller id first turns (9,4)
            // into (4,9), the same key as before.
            if (o.a > o.b) {
                std::swap(o.a, o.b);
                std::swap(o.first, o.second);
            }
            touching.push_back(o);
        }
        std::sort(touching.begin(), touching.end());
        // A pair may have come up more than once; duplicates are adjacent after the sort, and
        // set_difference needs both lists sorted.
        touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
        started.clear();
        std::set_difference(touching.begin(), touching.end(), overlaps.begin(), overlaps.end(),
                            std::back_inserter(started));
        overlaps.swap(touching);
        enters.clear();
        for (const Overlap& o : started) enters.push_back({Ref<Collider>(o.first), Ref<Collider>(o.second)});
    }

    void DeliverTriggerEnters() {
        for (size_t i = 0; i < enters.size(); ++i) {
            Collider* first = enters[i].first.Get();
            Collider* second = enters[i].second.Get();
            // Either collider may have been destroyed since the step, by an earlier handler for
            // instance; the pair is then dropped.
            if (!first || !second) continue;
            Tell(*first, *second);
            // The handlers of the first message may destroy either collider, so both are checked
            // again before the message the other way.
            if (Ref<Collider>(first) == nullptr || Ref<Collider>(second) == nullptr) continue;
            Tell(*second, *first);
        }
        enters.clear();
    }

    // The collider's own object hears of it, and so does the object of the body it rides on.
    void Tell(Collider& self, Collider& other) {
        GameObject& own = self.gameObject();
        Rigidbody* body = self.attachedRigidbody();
        world->SendTriggerEnter(own, other);
        // A collider on a child of the body's object tells both objects; one on the body's own
        // object tells it once.
        if (body && &body->gameObject() != &own && Ref<Collider>(other) != nullptr)
            world->SendTriggerEnter(body->gameObject(), other);
    }

    // Used when a collider is detached. If it is attached again while still overlapping, the pair
    // counts as new and enters once more.
    void ForgetOverlaps(int instanceId) {
        std::erase_if(overlaps, [instanceId](const Overlap& o) { return o.a == instanceId || o.b == instanceId; });
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world = &World::Current();
    impl_->world->AddSystem(FrameSystemId::Physics, *this);
}

// Leaves the world's system list first, so that Run cannot be called once impl_ is gone.
PhysicsWorld::~PhysicsWorld() { impl_->world->RemoveSystem(*this); }

PhysicsWorld& PhysicsWorld::Current() { return World::Current().Service<PhysicsWorld>(); }

void PhysicsWorld::Run(FramePhase phase) {
    if (phase != FramePhase::FixedStep) return;
    impl_->Step(Time::fixedDeltaTime());
    // After the step has finished, so handlers may attach, detach or destroy colliders without
    // disturbing its loops.
    impl_->DeliverTriggerEnters();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    // The cap keeps an endless maxDistance from giving an end point at infinity, which no fraction
    // could be measured against.
    const float length = std::min(maxDistance, Physics::MaxRayLength);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(length > 0.0f)) return false;
    impl_->EnsureSynced();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    RayCaster::Hit nearest;
    if (!impl_->rays.Nearest(impl_->broadphase, from, to, layerMask, hitTriggers, nearest)) return false;
    Answer(nearest, from, to, length, hit);
    return true;
}

void PhysicsWorld::BeginRayBatch(int layerMask, bool hitTriggers, const Bounds* within) {
    impl_->EnsureSynced();
    impl_->batchMask = layerMask;
    impl_->batchTriggers = hitTriggers;
    // Drops any earlier grid first; without a box, every ray of the new batch walks the
    // broadphase.
    impl_->gridChanges = ~uint64_t{0};
    if (!within) return;
    impl_->grid.Build(impl_->broadphase, ToBullet(within->min()), ToBullet(within->max()), layerMask, hitTriggers);
    impl_->gridChanges = impl_->sceneChanges;
}

// Does not sync: it sees the scene as of BeginRayBatch, or of a later sync made by something else.
bool PhysicsWorld::RaycastInBatch(const Ray& ray, RaycastHit& hit, float maxDistance) {
    const float length = std::min(maxDistance, Physics::MaxRayLength);
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    RayCaster::Hit nearest;
    if (!impl_->NearestInBatch(from, to, nearest)) return false;
    Answer(nearest, from, to, length, hit);
    return true;
}

// Unlike RaycastInBatch, takes the segment as given, without capping its length.
Collider* PhysicsWorld::FirstInBatch(Vector3 from, Vector3 to) {
    RayCaster::Hit nearest;
    return impl_->NearestInBatch(ToBullet(from), ToBullet(to), nearest) ? ColliderProxy::Of(nearest.object)->collider
                                                                        : nullptr;
}

void PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                              bool hitTriggers) {
    // Cleared before the length check, so a refused ray leaves no hits from an earlier call.
    hits.clear();
    const float length = std::min(maxDistance, Physics::MaxRayLength);
    if (!(length > 0.0f)) return;
    impl_->EnsureSynced();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    EveryRay every(from, to, length, layerMask, hitTriggers, hits);
    impl_->scene.rayTest(from, to, every);
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

int PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::Attach(Collider& collider) {
    if (collider.proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    collider.proxy_ = proxy.get();
    // Build may store this proxy's address in the body and in Bullet; moving the unique_ptr into
    // the list afterwards does not change it.
    impl_->Build(*proxy);
    impl_->colliders.push_back(std::move(proxy));
    impl_->dirty = true;
}

void PhysicsWorld::Detach(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    impl_->Unbuild(*proxy);
    // Overlaps hold plain pointers, so the collider's pairs must go before it can be destroyed.
    impl_->ForgetOverlaps(collider.GetInstanceID());
    collider.proxy_ = nullptr;
    std::erase_if(impl_->colliders, [proxy](const auto& p) { return p.get() == proxy; });
    impl_->dirty = true;
}

void PhysicsWorld::Attach(Rigidbody& rigidbody) {
    if (rigidbody.proxy_) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->rigidbody = &rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, &proxy->emptyShape);
    proxy->body = std::make_unique<btRigidBody>(info);
    const Transform& t = rigidbody.transform();
    proxy->transformPosition = t.position();
    proxy->transformRotation = t.rotation();
    Impl::Teleport(*proxy->body, proxy->transformPosition, proxy->transformRotation);
    // Set before Rebind, because Build looks here to learn whether the rigidbody is in the scene.
    rigidbody.proxy_ = proxy.get();
    impl_->InstallBodyShape(*proxy);
    impl_->bodies.push_back(std::move(proxy));
    // Colliders already attached on this object or below it were static or belonged to another
    // body; rebuilding lets them find this one.
    impl_->Rebind(rigidbody.gameObject());
}

void PhysicsWorld::Detach(Rigidbody& rigidbody) {
    BodyProxy* proxy = rigidbody.proxy_;
    if (!proxy) return;
    // Gathered first, because Unbuild clears the `body` pointer they are recognised by. The
    // primary collider is among them.
    std::vector<ColliderProxy*> riders;
    for (auto& p : impl_->colliders)
        if (p->body == proxy) riders.push_back(p.get());
    for (ColliderProxy* p : riders) impl_->Unbuild(*p);
    impl_->scene.removeRigidBody(proxy->body.get());
    ++impl_->sceneChanges;
    // Cleared before the riders are built again, so that they no longer find this body and become
    // static unless they now belong to another attached one.
    rigidbody.proxy_ = nullptr;
    std::erase_if(impl_->bodies, [proxy](const auto& b) { return b.get() == proxy; });
    for (ColliderProxy* p : riders) impl_->Build(*p);
    impl_->dirty = true;
}

void PhysicsWorld::Refresh(Rigidbody& rigidbody) {
    if (BodyProxy* proxy = rigidbody.proxy_) impl_->InstallBodyShape(*proxy);
}

// Besides forcing a sync, makes it compare each collider in full, since a new size or trigger flag
// leaves the transform's stamp as it was.
void PhysicsWorld::MarkChanged() { impl_->dirty = impl_->geometryChanged = true; }

} // namespace ember
