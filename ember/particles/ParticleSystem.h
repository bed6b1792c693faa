// ParticleSystem: an emitter of world-space particles from its object's position, in a cone around its
// forward axis. With collision on, each particle's path in a step is swept against the colliders of
// `collidesWith`; a hit kills the particle and is delivered at the end of the frame as OnParticleCollision,
// once per hit object per frame, to the emitter's object and to the hit object. Every Play runs onPlay, so
// content can hang a sound on the moment an effect fires. Capacity is kept between frames, so a warm system
// allocates nothing.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/ResponseList.h"
#include "ember/math/Color.h"
#include "ember/particles/Particle.h"
#include "ember/physics/LayerMask.h"

#include <limits>
#include <vector>

namespace ember {

class ParticleSystem final : public Behaviour {
    EMBER_TYPE(ParticleSystem, Behaviour)
public:
    // Starts emitting, and throws out burstCount particles at once (a one-shot effect has a rate of 0); then runs
    // onPlay, whose failures are logged.
    void Play();
    // Stops emitting; particles in flight live out their lifetime.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Throws std::invalid_argument for a negative count; emits no more than maxParticles allow.
    void Emit(int count);
    void Clear();

    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float startSpeed() const { return startSpeed_; }
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    float startLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    Color startColor() const { return startColor_; }
    void SetStartColor(Color color) { startColor_ = color; }
    float coneAngle() const { return coneAngle_; }
    void SetConeAngle(float degrees) { coneAngle_ = degrees; }
    float gravityModifier() const { return gravityModifier_; }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    bool collision() const { return collision_; }
    void SetCollision(bool on) { collision_ = on; }
    LayerMask collidesWith() const { return collidesWith_; }
    void SetCollidesWith(LayerMask mask) { collidesWith_ = mask; }
    ResponseList& onPlay() { return onPlay_; }

    // Frame steps, run by the particle service.
    void Simulate(float deltaTime);
    void DeliverCollisions();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleWorld;
    static constexpr size_t kNoSlot = ~size_t{0};
    static constexpr size_t kHitsReserved = 8;
    // Metres: the shortest path a step casts, the length below which a direction is lost.
    static constexpr float kShortestPath = 1e-5f;
    size_t worldSlot_ = kNoSlot; // place in the particle world's list while enabled
    void Spawn(int count);
    float ConeCosine();
    void RecordHit(GameObject& other);
    void ForgetHits();

    bool playOnAwake_ = true;
    float emissionRate_ = 10.0f;
    int burstCount_ = 0;
    float startSpeed_ = 5.0f;
    float startLifetime_ = 5.0f;
    float startSize_ = 1.0f;
    Color startColor_ = Color::white();
    float coneAngle_ = 25.0f;
    float gravityModifier_ = 0.0f;
    int maxParticles_ = 1000;
    bool collision_ = false;
    LayerMask collidesWith_ = -1;
    ResponseList onPlay_;

    bool playing_ = false;
    float emitDebt_ = 0.0f;
    // The cosine of the cone, kept for the angle it was taken of: a trail emits a particle or two a frame.
    float coneCosineOf_ = std::numeric_limits<float>::quiet_NaN();
    float coneCosine_ = 1.0f;
    std::vector<Particle> particles_;
    std::vector<Vector3> steps_; // each particle's path this step, by index
    std::vector<Ref<GameObject>> hits_;
    // The same, open-addressed (a power of two long, at most half full), to tell a new hit from a known one cheaply.
    std::vector<const GameObject*> hitObjects_;
    std::vector<Ref<GameObject>> delivering_;
};

} // namespace ember
