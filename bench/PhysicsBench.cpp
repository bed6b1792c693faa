// Physics, navigation and particle costs: one ray cast against 1,000 colliders, one nearest-point query on
// a level's walkable mesh, and one particle's step with collisions on (allocations counted: none once warm).
#include "AllocationCounter.h"

#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/nav/NavMesh.h"
#include "ember/nav/NavMeshSurface.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/Physics.h"
#include "ember/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using ember::Random;
using ember::Vector3;

// 1,000 boxes and spheres of mixed sizes and turns spread over a 100 x 100 arena, 0..4 high.
void ScatterColliders(int count) {
    // Objects are created in the current world, so a World must exist before this runs. Callers
    // seed Random just before it, and braced lists evaluate left to right, so the same draws go to
    // the same props on each run; adding a draw shifts everything after it.
    for (int i = 0; i < count; ++i) {
        ember::GameObject& go = ember::GameObject::Create("prop");
        go.transform().SetPosition(
            {Random::Range(-50.0f, 50.0f), Random::Range(0.0f, 4.0f), Random::Range(-50.0f, 50.0f)});
        go.transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        // One draw scales all three axes, so spheres stay round.
        go.transform().SetLocalScale(Vector3::one() * Random::Range(0.5f, 2.0f));
        // Odd indices get spheres and even ones boxes, so a count of 1,000 gives 500 of each.
        if (i % 2)
            go.AddComponent<ember::SphereCollider>();
        else
            go.AddComponent<ember::BoxCollider>();
    }
}

// Rays are prepared up front so that the timed loop holds little besides the cast. The hit
// fraction is reported beside the cost because a run with few hits would not be comparable with
// one that has many.
void BM_Raycast(benchmark::State& state) {
    ember::World world;
    Random::InitState(12345);
    ScatterColliders(static_cast<int>(state.range(0)));
    std::vector<ember::Ray> rays;
    for (int i = 0; i < 4096; ++i) {
        const Vector3 from{Random::Range(-50.0f, 50.0f), Random::Range(0.5f, 3.5f), Random::Range(-50.0f, 50.0f)};
        Vector3 direction = Random::onUnitSphere();
        // Flattening the direction keeps rays near the low band where the props are: (0.6, 0.8, 0)
        // becomes (0.6, 0.16, 0), so its slope falls from 1.33 to 0.27. The vector handed on is no
        // longer of unit length.
        direction.y *= 0.2f;
        rays.emplace_back(from, direction);
    }
    // One step before timing, so work the world does for newly added colliders is not charged to
    // the first rays.
    world.Step(1.0 / 60);
    size_t next = 0;
    long long hits = 0;
    ember::RaycastHit hit;
    for (auto _ : state) {
        hits += ember::Physics::Raycast(rays[next], hit, 30.0f);
        next = (next + 1) % rays.size();
    }
    // The rate is iterations per second and the inversion turns it into seconds per ray: 1,000,000
    // casts in 0.5 s is 2,000,000 a second, shown as 0.0000005.
    state.counters["s_per_ray"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Arg(1000);

void BM_NavMeshSamplePosition(benchmark::State& state) {
    ember::World world;
    Random::InitState(12345);
    // The surface component is added before any block exists, so the level is assembled between
    // the begin and end calls, and queries start only after the end.
    world.BeginConstruction();
    ember::GameObject& level = ember::GameObject::Create("level");
    level.AddComponent<ember::NavMeshSurface>();
    auto box = [&](Vector3 at, Vector3 size) {
        ember::GameObject& go = ember::GameObject::Create("block");
        go.transform().SetParent(&level.transform());
        go.transform().SetPosition(at);
        go.AddComponent<ember::BoxCollider>().SetSize(size);
    };
    // The floor is 1 thick and centred at -0.5, so its top lies at y = 0 and it spans -20 to 20 on
    // x and z. The blocks are 2 high and centred at 1, so they stand on it; at most 18 + 1.5 =
    // 19.5 from the middle, they stay inside its edge.
    box({0, -0.5f, 0}, {40, 1, 40});
    for (int i = 0; i < 20; ++i)
        box({Random::Range(-18.0f, 18.0f), 1, Random::Range(-18.0f, 18.0f)},
            {Random::Range(1.0f, 3.0f), 2, Random::Range(1.0f, 3.0f)});
    world.EndConstruction();
    std::vector<Vector3> points;
    // Points reach 21, one unit past the floor's edge, so the queries include some that start off
    // the floor.
    for (int i = 0; i < 4096; ++i)
        points.push_back({Random::Range(-21.0f, 21.0f), Random::Range(-0.5f, 0.5f), Random::Range(-21.0f, 21.0f)});
    size_t next = 0;
    long long found = 0;
    ember::NavMeshHit hit;
    for (auto _ : state) {
        found += ember::NavMesh::SamplePosition(points[next], 1.0f, hit);
        next = (next + 1) % points.size();
    }
    state.counters["s_per_sample"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["found_fraction"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavMeshSamplePosition);

// Eight emitters of 1,200 particles a second, 2 s lives, aimed across the arena of 1,000 colliders: about
// 19,000 live particles, a share of them dying on colliders every frame.
void BM_ParticleStep(benchmark::State& state) {
    constexpr double kFrame = 1.0 / 60;
    double nsPerParticle = 0;
    double allocsPerFrame = 0;
    double liveParticles = 0;
    for (auto _ : state) {
        ember::World world;
        // The fixed step equals the frame length, so a frame carries one physics step.
        ember::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        Random::InitState(12345);
        ScatterColliders(1000);
        std::vector<ember::ParticleSystem*> emitters;
        for (int i = 0; i < 8; ++i) {
            ember::GameObject& go = ember::GameObject::Create("nozzle");
            go.transform().SetPosition({-45.0f + 12.0f * i, 2, -45});
            auto& system = go.AddComponent<ember::ParticleSystem>();
            // At 1,200 a second and 2 s of life an emitter holds about 2,400 particles, so the cap
            // of 4,000 does not limit the load.
            system.SetMaxParticles(4000);
            system.SetEmissionRate(1200);
            system.SetStartSpeed(15);
            system.SetStartLifetime(2);
            system.SetConeAngle(20);
            system.SetCollision(true);
            emitters.push_back(&system);
        }
        // 180 frames are 3 s, longer than a particle's 2 s life, so births and deaths have
        // balanced before counting starts.
        for (int i = 0; i < 180; ++i) world.Step(kFrame);
        long long particleSteps = 0;
        const uint64_t before = AllocationCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) {
            // Live counts are read before the step, and their sum over the 600 frames is the
            // divisor for the time: 19,000 live particles make 11.4 million particle steps.
            for (const auto* e : emitters) particleSteps += e->particleCount();
            world.Step(kFrame);
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocsPerFrame = static_cast<double>(AllocationCounter::Count() - before) / 600.0;
        nsPerParticle = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
                        static_cast<double>(particleSteps);
        liveParticles = static_cast<double>(particleSteps) / 600.0;
    }
    state.counters["ns_per_particle_step"] = nsPerParticle;
    state.counters["live_particles"] = liveParticles;
    state.counters["allocs_per_frame"] = allocsPerFrame;
}
// A single iteration is enough, since the body runs and averages its own 600 frames.
BENCHMARK(BM_ParticleStep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
