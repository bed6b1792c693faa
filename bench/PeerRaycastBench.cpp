// Comparison workload: 1,000 static unit boxes, centres x, z in [-50, 50), y in [0, 2]; each frame 1,000
// nearest-hit rays from (x, 10, z) straight down 20 units, x and z taken in turn from a 65,536-entry table.
// 1/60 s frames with one physics step each, 60 warm-up frames, 600 measured; time per ray and the hit rate.
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kTableSize = 65536;

// Casts the frame's rays in Update, as a game script would.
class PeerRayCaster : public ember::Behaviour {
    EMBER_TYPE(PeerRayCaster, ember::Behaviour)
public:
    std::vector<ember::Vector2> table;
    int raysPerFrame = 0;
    size_t next = 0;
    long long rays = 0;
    long long hits = 0;

protected:
    void Update() override {
        ember::RaycastHit hit;
        for (int i = 0; i < raysPerFrame; ++i) {
            const ember::Vector2 p = table[next];
            next = (next + 1) % table.size();
            hits += ember::Physics::Raycast(ember::Ray({p.x, 10.0f, p.y}, ember::Vector3::down()), hit, 20.0f);
            ++rays;
        }
    }
};
EMBER_DEFINE_TYPE(PeerRayCaster)
void PeerRayCaster::Describe(ember::TypeBuilder<PeerRayCaster>&) {}

void BM_PeerRaycast(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr double kFrame = 1.0 / 60;
    double nsPerItem = 0;
    double hitFraction = 0;
    for (auto _ : state) {
        ember::World world;
        ember::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        ember::Random::InitState(12345);
        for (int i = 0; i < count; ++i) {
            ember::GameObject& box = ember::GameObject::Create("box");
            box.transform().SetPosition({ember::Random::Range(-50.0f, 50.0f), ember::Random::Range(0.0f, 2.0f),
                                         ember::Random::Range(-50.0f, 50.0f)});
            box.AddComponent<ember::BoxCollider>();
        }
        auto& caster = ember::GameObject::Create("caster").AddComponent<PeerRayCaster>();
        caster.raysPerFrame = count;
        caster.table.resize(kTableSize);
        for (ember::Vector2& p : caster.table)
            p = {ember::Random::Range(-50.0f, 50.0f), ember::Random::Range(-50.0f, 50.0f)};

        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        caster.rays = caster.hits = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) world.Step(kFrame);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        nsPerItem = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
                    static_cast<double>(caster.rays);
        hitFraction = static_cast<double>(caster.hits) / static_cast<double>(caster.rays);
    }
    state.counters["ns_per_item"] = nsPerItem;
    state.counters["hit_fraction"] = hitFraction;
}
BENCHMARK(BM_PeerRaycast)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
