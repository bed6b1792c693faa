#include "ember/particles/ParticleWorld.h"

#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"

namespace ember {

ParticleWorld::ParticleWorld() : world_(&World::Current()) {
    world_->AddSystem(FrameSystemId::ParticleSimulation, *this);
    world_->AddSystem(FrameSystemId::ParticleDelivery, *this);
}

ParticleWorld::~ParticleWorld() { world_->RemoveSystem(*this); }

ParticleWorld& ParticleWorld::Current() { return World::Current().Service<ParticleWorld>(); }

void ParticleWorld::Run(FramePhase phase) {
    std::erase(systems_, nullptr);
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->worldSlot_ = i;
    // A call-back may enable or disable systems: go by index over the systems there were at the start.
    const size_t count = systems_.size();
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem* system = systems_[i];
        if (!system) continue;
        if (phase == FramePhase::Particles)
            system->Simulate(Time::deltaTime());
        else if (phase == FramePhase::EndOfFrameDelivery)
            system->DeliverCollisions();
    }
}

// Slots, not searches: pooled effects are enabled and disabled all the time.
void ParticleWorld::Add(ParticleSystem& system) {
    if (system.worldSlot_ != ParticleSystem::kNoSlot) return;
    system.worldSlot_ = systems_.size();
    systems_.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    if (system.worldSlot_ == ParticleSystem::kNoSlot) return;
    systems_[system.worldSlot_] = nullptr;
    system.worldSlot_ = ParticleSystem::kNoSlot;
}

} // namespace ember
