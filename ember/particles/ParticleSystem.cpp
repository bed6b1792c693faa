/*
 * Emits particles in a cone, moves them each step and, with collision on, kills them on what they
 * meet. Simulate first spawns what the emission rate owes, then moves the particles, either in one
 * plain pass or by casting their paths as a batch. Objects met are only recorded during the step,
 * once each however many particles strike them, and DeliverCollisions sends the messages
 * afterwards, when call-backs may destroy things. Being enabled is what registers the system with
 * ParticleWorld. Live particles are kept packed and in no lasting order.
 */
#include "ember/particles/ParticleSystem.h"

#include "ember/core/Random.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"
#include "ember/particles/ParticleWorld.h"
#include "ember/physics/Collider.h"
#include "ember/physics/Physics.h"
#include "ember/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::ParticleSystem)

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    EMBER_FIELD(type, Editor, playOnAwake_, "whether the system starts emitting when it is made");
    EMBER_FIELD(type, Editor, emissionRate_, "particles a second while playing");
    EMBER_FIELD(type, Editor, burstCount_, "particles emitted at once each time it starts playing");
    EMBER_FIELD(type, Editor, startSpeed_, "metres a second a particle leaves at");
    EMBER_FIELD(type, Editor, startLifetime_, "seconds a particle lives");
    EMBER_FIELD(type, Editor, startSize_, "metres across a particle is born");
    EMBER_FIELD(type, Editor, startColor_, "the colour a particle is born with");
    EMBER_FIELD(type, Editor, coneAngle_, "degrees from the object's forward axis particles may leave at (0 to 180)");
    EMBER_FIELD(type, Editor, gravityModifier_, "times the world's gravity that pulls particles down (0: none)");
    EMBER_FIELD(type, Editor, maxParticles_, "particles alive at once at most");
    EMBER_FIELD(type, Editor, collision_,
                "whether a particle dies on what it meets on collidesWith, which then counts as hit");
    EMBER_FIELD(type, Editor, collidesWith_, "the layers particles meet");
    EMBER_FIELD(type, Editor, onPlay_, "calls made each time the system starts playing");
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Emit", &ParticleSystem::Emit);
    type.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::Awake() {
    // The authored limit may be negative, which would become an enormous size_t.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles_, 0)));
    steps_.reserve(particles_.capacity());
    // Room for the few objects a step's particles touch, so a pooled effect's first hits allocate nothing.
    if (collision_) {
        hits_.reserve(kHitsReserved);
        // Twice as many slots as hits keeps the table at most half full. Its size must be a power
        // of two, because Insert uses size - 1 as a mask.
        hitObjects_.assign(2 * kHitsReserved, nullptr);
        delivering_.reserve(kHitsReserved);
    }
    // Comes after the reservations, so the opening burst lands in memory already set aside.
    if (playOnAwake_) Play();
}

void ParticleSystem::OnEnable() { ParticleWorld::Current().Add(*this); }

void ParticleSystem::OnDisable() {
    ParticleWorld::Current().Remove(*this);
    // Hits not yet delivered are dropped, so a disabled system sends no messages for them.
    ForgetHits();
}

// Each call emits the burst again, even when already playing. The flag is set before the listeners
// run, so one that calls Stop has the last word.
void ParticleSystem::Play() {
    playing_ = true;
    Spawn(burstCount_);
    World::Current().Guard(*this, "onPlay", [this] { onPlay_.Invoke(); });
}

// Particles already alive fly on until they die. The fraction of a particle still owed is dropped
// and does not carry over into the next Play.
void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0.0f;
}

// Works whether or not the system is playing; what exceeds maxParticles_ is silently left out.
void ParticleSystem::Emit(int count) {
    if (count < 0) throw std::invalid_argument("Emit needs a count of 0 or more, got " + std::to_string(count));
    Spawn(count);
}

// Hits already recorded are kept and will still be delivered.
void ParticleSystem::Clear() { particles_.clear(); }

// Lowering the limit kills nothing: Spawn finds no room until enough particles have died.
void ParticleSystem::SetMaxParticles(int count) {
    if (count < 0) throw std::invalid_argument("maxParticles must be 0 or more, got " + std::to_string(count));
    maxParticles_ = count;
    particles_.reserve(static_cast<size_t>(count));
    steps_.reserve(particles_.capacity());
}

void ParticleSystem::Spawn(int count) {
    // With a limit of 100 and 95 alive, a request for 10 makes 5. The room is never negative, even
    // after the limit was lowered below the live count.
    const int room = std::max(maxParticles_ - particleCount(), 0);
    count = std::min(count, room);
    if (count == 0) return;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion rotation = t.rotation();
    const float cosCone = ConeCosine();
    for (int i = 0; i < count; ++i) {
        // Uniform over the cone's cap of the unit sphere.
        const float cosTheta = Mathf::Lerp(cosCone, 1.0f, Random::value());
        // Rounding can push the difference just below 0, and the root would then be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random::value() * 2.0f * Mathf::PI;
        float sinPhi, cosPhi;
        Mathf::SinCos(phi, sinPhi, cosPhi);
        const Vector3 direction = rotation * Vector3(sinTheta * cosPhi, sinTheta * sinPhi, cosTheta);
        Particle& p = particles_.emplace_back();
        p.position = origin;
        p.velocity = direction * startSpeed_;
        p.color = startColor_;
        p.size = startSize_;
        p.remainingLifetime = p.startLifetime = startLifetime_;
    }
}

// Caches the cosine under the raw, unclamped angle, so a changed field is noticed at the next
// spawn without a setter. At 180 degrees the cosine is -1 and particles leave in all directions.
float ParticleSystem::ConeCosine() {
    if (coneAngle_ != coneCosineOf_) {
        coneCosine_ = Mathf::Cos(Mathf::Clamp(coneAngle_, 0.0f, 180.0f) * Mathf::Deg2Rad);
        coneCosineOf_ = coneAngle_;
    }
    return coneCosine_;
}

void ParticleSystem::Simulate(float deltaTime) {
    if (playing_ && emissionRate_ > 0.0f) {
        // Carries the fraction between steps: 30 a second over 0.05 s owes 1.5, so one particle
        // now and, with the 0.5 kept, two the next time. Particles due while there is no room are
        // lost, not saved up.
        emitDebt_ += emissionRate_ * deltaTime;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Spawn(due);
    }
    const Vector3 gravity = PhysicsSettings::gravity() * gravityModifier_;
    if (!collision_) {
        // Nothing to cast: each particle moves on or dies in one pass, the last live one filling a dead one's place.
        const Vector3 fall = gravity * deltaTime;
        Particle* p = particles_.data();
        Particle* end = p + particles_.size();
        while (p != end) {
            p->remainingLifetime -= deltaTime;
            // The pointer stays put after the copy, because the particle moved in has not been
            // stepped yet.
            if (p->remainingLifetime <= 0.0f) {
                *p = *--end;
                continue;
            }
            p->velocity += fall;
            p->position += p->velocity * deltaTime;
            ++p;
        }
        particles_.erase(particles_.begin() + (end - particles_.data()), particles_.end());
        return;
    }
    // Every path of the step is known before any is cast, so the colliders along them are gathered once.
    steps_.resize(particles_.size());
    // The box starts inside out, so lo.x stays above hi.x if no particle survives to widen it; the
    // test below relies on that.
    Vector3 lo = Vector3::one() * Mathf::Infinity, hi = Vector3::one() * Mathf::NegativeInfinity;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= deltaTime;
        // The step of a dying particle is left stale; the second loop checks the lifetime before
        // it reads a step.
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity += gravity * deltaTime;
        steps_[i] = p.velocity * deltaTime;
        // Both ends of the straight path are taken in, so the box holds all of it.
        lo = Vector3::Min(lo, Vector3::Min(p.position, p.position + steps_[i]));
        hi = Vector3::Max(hi, Vector3::Max(p.position, p.position + steps_[i]));
    }
    if (!particles_.empty()) {
        if (lo.x <= hi.x) {
            Bounds paths;
            paths.SetMinMax(lo, hi);
            Physics::BeginRayBatch(collidesWith_, paths);
        } else {
            Physics::BeginRayBatch(collidesWith_);
        }
    }
    PhysicsWorld& physics = PhysicsWorld::Current();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        bool dies = p.remainingLifetime <= 0.0f;
        if (!dies) {
            const Vector3 step = steps_[i];
            const float length = step.magnitude();
            // A path too short to give a direction is not cast: the particle crawls on. Its end is where a ray along
            // the normalised step puts it, so that a batch meets what a lone ray would.
            Collider* const met = length > kShortestPath
                                      ? physics.FirstInBatch(p.position, p.position + step / length * length)
                                      : nullptr;
            if (met) {
                // The particle dies where it stood before the step and is not moved to the point
                // of contact.
                RecordHit(met->gameObject());
                dies = true;
            } else {
                p.position += step;
            }
        }
        if (dies) {
            // Both arrays take their last entry into slot i, so steps_[i] still belongs to
            // particles_[i]. The index is not advanced, since the entry moved in has yet to be
            // cast.
            p = particles_.back();
            particles_.pop_back();
            steps_[i] = steps_.back();
            steps_.pop_back();
        } else {
            ++i;
        }
    }
}

namespace {

size_t SlotOf(const GameObject* object, size_t mask) {
    // Objects lie at least 16 bytes apart: the low bits say nothing, the multiply spreads the rest.
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

// Places object in the table unless it is there already; says whether it was new.
bool Insert(std::vector<const GameObject*>& table, const GameObject* object) {
    // Probing ends only at the object or an empty slot, so the table must never be full; RecordHit
    // sees to that before it calls.
    const size_t mask = table.size() - 1;
    for (size_t slot = SlotOf(object, mask);; slot = (slot + 1) & mask) {
        if (table[slot] == object) return false;
        if (!table[slot]) {
            table[slot] = object;
            return true;
        }
    }
}

} // namespace

// Invariant: the table holds exactly the objects in hits_, and serves only to find repeats
// quickly.
void ParticleSystem::RecordHit(GameObject& other) {
    // Nothing is destroyed while particles simulate, so the addresses of this frame's hits stay good for the test.
    if (hitObjects_.size() < 2 * (hits_.size() + 1)) {
        // A table of 32 slots takes 16 hits, and the next call doubles it to 64. Entries are
        // inserted afresh because their slots depend on the table's size. A table still empty, as
        // when collision was off at Awake, starts at the reserved size.
        std::vector<const GameObject*> known(std::max<size_t>(2 * hitObjects_.size(), 2 * kHitsReserved), nullptr);
        for (const GameObject* object : hitObjects_)
            if (object) Insert(known, object);
        hitObjects_.swap(known);
    }
    if (Insert(hitObjects_, &other)) hits_.emplace_back(other);
}

void ParticleSystem::ForgetHits() {
    // No hits means the table is already all null, so the fill can be skipped.
    if (hits_.empty()) return;
    hits_.clear();
    std::fill(hitObjects_.begin(), hitObjects_.end(), nullptr);
}

void ParticleSystem::DeliverCollisions() {
    if (hits_.empty()) return;
    // The hits are moved aside so that call-backs can record new ones, or disable this system and
    // so clear hits_, without disturbing the list being walked. Swapping also keeps the memory of
    // both lists in use.
    delivering_.swap(hits_);
    hits_.clear();
    std::fill(hitObjects_.begin(), hitObjects_.end(), nullptr);
    World& world = World::Current();
    const Ref<ParticleSystem> self(this);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const Ref<GameObject> ref = delivering_[i];
        GameObject* other = ref.Get();
        // The object may have been destroyed since it was hit, also by a call-back earlier in this
        // loop.
        if (!other) continue;
        world.SendParticleCollision(gameObject(), *other);
        // A call-back may have destroyed this emitter outright: then nothing of it may be touched.
        if (self == nullptr) return;
        // The first message may have destroyed the object; the emitter still lives, so go on with
        // the next hit.
        if (ref == nullptr) continue;
        world.SendParticleCollision(*other, gameObject());
        if (self == nullptr) return;
    }
    delivering_.clear();
}

} // namespace ember
