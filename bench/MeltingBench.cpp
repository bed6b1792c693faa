// A frame of the melting phase: 200 meltable objects in a wall round the machine's three fire emitters, every
// object hit in (almost) every frame, so each frame sweeps the fire against the wall, delivers the contacts to
// both sides and burns the objects. Once warm, a frame must allocate nothing.
#include "AllocationCounter.h"

#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/BoxCollider.h"
#include "game/framework/variables/FloatVariable.h"
#include "game/stage/FireParticle.h"
#include "game/stage/Meltable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

template <class T, class V> void Set(ember::Object& object, const char* field, V value) {
    *static_cast<T*>(object.GetType().FindField(field)->access(&object)) = value;
}

void BM_MeltingFrame(benchmark::State& state) {
    constexpr int kObjects = 200;
    constexpr float kRadius = 8;
    ember::World world;
    ember::Random::InitState(3);
    auto& fire = world.CreateAsset<FloatVariable>("fire");
    fire.Value = 4;
    FloatReference damage;
    damage.Variable = fire;
    std::vector<Meltable*> meltables;
    for (int i = 0; i < kObjects; ++i) {
        const float angle = 2 * ember::Mathf::PI * static_cast<float>(i) / kObjects;
        auto& go = ember::GameObject::Create("meltable");
        go.transform().SetPosition({kRadius * std::sin(angle), 0, kRadius * std::cos(angle)});
        go.transform().SetRotation(ember::Quaternion::Euler(0, angle * ember::Mathf::Rad2Deg, 0));
        Set<ember::Vector3>(go.AddComponent<ember::BoxCollider>(), "size", ember::Vector3(0.26f, 40, 0.2f));
        auto& meltable = go.AddComponent<Meltable>();
        Set<float>(meltable, "maxHealth", 1000.0f);
        Set<float>(meltable, "metalAmount", 5.0f);
        Set<FloatReference>(meltable, "fireDamage", damage);
        meltables.push_back(&meltable);
    }
    for (int i = 0; i < 3; ++i) {
        auto& go = ember::GameObject::Create("nozzle");
        go.transform().SetRotation(ember::Quaternion::Euler(0, 120.0f * static_cast<float>(i), 0));
        auto& nozzle = go.AddComponent<ember::ParticleSystem>();
        Set<float>(nozzle, "emissionRate", 36000.0f);
        Set<float>(nozzle, "startSpeed", 600.0f);
        Set<float>(nozzle, "startLifetime", 0.05f);
        Set<float>(nozzle, "coneAngle", 60.0f);
        Set<int>(nozzle, "maxParticles", 1000);
        Set<bool>(nozzle, "collision", true);
        go.AddComponent<FireParticle>();
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60);
    auto healthLeft = [&] {
        double sum = 0;
        for (Meltable* m : meltables) sum += *static_cast<float*>(m->GetType().FindField("currentHealth")->access(m));
        return sum;
    };
    const double healthBefore = healthLeft();
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) world.Step(1.0 / 60);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::Count() - before) / frames;
    // The share of the 200 that burnt in an average frame (a frame of contact costs 4/60 health).
    state.counters["burning_share"] = (healthBefore - healthLeft()) / (4.0 / 60) / frames / kObjects;
}
BENCHMARK(BM_MeltingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
