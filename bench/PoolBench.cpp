// Typed pools: a take and a give-back must cost little and allocate nothing once the pool is warm.
#include "AllocationCounter.h"

#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "game/pools/Poolable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

// Adds no behaviour of its own, so what is measured is the pool and the object switching.
class BenchPooled : public Poolable {
    EMBER_TYPE(BenchPooled, Poolable)
};

// A child, as pooled effects have, so switching the copy on and off walks a hierarchy.
ember::Ref<ember::GameObject> MakeTemplate(bool withChild) {
    auto& go = ember::GameObject::Create("pooled");
    go.AddComponent<BenchPooled>();
    if (withChild) ember::GameObject::Create("child").transform().SetParent(&go.transform(), false);
    // The template is handed over inactive, after its component and child are in place.
    go.SetActive(false);
    return go;
}

void BM_PoolGetReturn(benchmark::State& state) {
    ember::World world;
    Poolable::CreatePool<BenchPooled>(MakeTemplate(true), 64, 64);
    // These pairs run before the allocation baseline is read, so growth on first use is not
    // counted.
    for (int i = 0; i < 1000; ++i) Poolable::Get<BenchPooled>()->ReturnToPool();
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) {
        BenchPooled* copy = Poolable::Get<BenchPooled>();
        copy->ReturnToPool();
        // Keeps the compiler from treating the copy as unused.
        benchmark::DoNotOptimize(copy);
    }
    state.counters["allocs_per_pair"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PoolGetReturn);

// Each frame gives back the previous frame's 1,000 objects (newest first), then takes 1,000 again and places
// each from a 4,096-entry table.
void BM_PeerPool(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ember::World world;
    ember::Random::InitState(12345);
    std::vector<ember::Vector3> table(4096);
    for (auto& p : table)
        p = {ember::Random::Range(-50.f, 50.f), ember::Random::Range(-50.f, 50.f), ember::Random::Range(-50.f, 50.f)};
    Poolable::CreatePool<BenchPooled>(MakeTemplate(false), count, count);
    std::vector<BenchPooled*> taken;
    // Reserved once, because growth of this list would otherwise show up as allocations of the
    // pool.
    taken.reserve(count);
    size_t next = 0;
    auto frame = [&] {
        // On the first call the list is empty and nothing is returned. From then on each call
        // starts with `count` objects out and ends the same way, so the pool must be able to
        // supply `count` at once.
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) (*it)->ReturnToPool();
        taken.clear();
        for (int i = 0; i < count; ++i) {
            BenchPooled* copy = Poolable::Get<BenchPooled>();
            // The mask wraps the index only because the table size is a power of two: 4,096 & 4095
            // is 0. Change the size and the mask together.
            copy->transform().SetPosition(table[next++ & 4095]);
            taken.push_back(copy);
        }
        // The world step lies inside the timed region, so the cost per item includes its share of
        // a frame.
        world.Step(1.0 / 60);
    };
    for (int i = 0; i < 60; ++i) frame();
    uint64_t allocations = 0;
    std::chrono::nanoseconds elapsed{0};
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) frame();
        elapsed += std::chrono::steady_clock::now() - start;
        allocations += AllocationCounter::Count() - before;
    }
    // One item is a return plus a take: 600 frames of 1,000 objects make 600,000 items per
    // iteration.
    const double items = 600.0 * count * static_cast<double>(state.iterations());
    state.counters["ns_per_item"] = static_cast<double>(elapsed.count()) / items;
    state.counters["allocs_per_pair"] = static_cast<double>(allocations) / items;
}
BENCHMARK(BM_PeerPool)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

EMBER_DEFINE_TYPE(BenchPooled)
void BenchPooled::Describe(ember::TypeBuilder<BenchPooled>&) {}
