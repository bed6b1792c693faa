// Tweens in steady play: the cost of one running tween per frame, and proof that starting and finishing tweens
// allocates nothing once the pool has grown.
#include "AllocationCounter.h"

#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

struct Cell {
    float value = 0;
};

// Float tweens with the default ease; only the tween phase runs in a world without objects.
void BM_TweenFloatStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ember::World world;
    std::vector<Cell> cells(count);
    for (Cell& c : cells) ember::Tweens::To([&c] { return c.value; }, [&c](float v) { c.value = v; }, 1.f, 1e6f);
    world.Step(1.0 / 60);
    std::chrono::nanoseconds elapsed{0};
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(1.0 / 60);
        elapsed += std::chrono::steady_clock::now() - start;
        ++frames;
    }
    benchmark::DoNotOptimize(cells.data());
    state.counters["ns_per_tween"] = static_cast<double>(elapsed.count()) / (static_cast<double>(frames) * count);
}
BENCHMARK(BM_TweenFloatStep)->Arg(10000);

// World-position moves of scene objects: the tween step plus the transform writes.
void BM_TweenMoveStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ember::World world;
    for (int i = 0; i < count; ++i) {
        ember::GameObject& go = ember::GameObject::Create("mover");
        ember::Tweens::Move(go.transform(), {float(i), 1, 0}, 1e6f);
    }
    world.Step(1.0 / 60);
    std::chrono::nanoseconds elapsed{0};
    int64_t frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(1.0 / 60);
        elapsed += std::chrono::steady_clock::now() - start;
        ++frames;
    }
    state.counters["ns_per_tween"] = static_cast<double>(elapsed.count()) / (static_cast<double>(frames) * count);
}
BENCHMARK(BM_TweenMoveStep)->Arg(10000);

// Each frame starts 1,000 short tweens with both call-backs and a sequence of joined moves; all of them end
// within the frame after, so every frame recycles what an earlier one finished.
void BM_TweenCreateComplete(benchmark::State& state) {
    constexpr int kPerFrame = 1000;
    ember::World world;
    ember::GameObject& go = ember::GameObject::Create("coin");
    std::vector<Cell> cells(kPerFrame);
    int completions = 0;
    auto frame = [&] {
        for (Cell& c : cells)
            ember::Tweens::To([&c] { return c.value; }, [&c](float v) { c.value = v; }, 1.f, 1.f / 60)
                .OnUpdate([&c] { benchmark::DoNotOptimize(c.value); })
                .OnComplete([&completions] { ++completions; });
        ember::Tweens::NewSequence()
            .Join(ember::Tweens::Move(go.transform(), {1, 0, 0}, 1.f / 60))
            .Join(ember::Tweens::Jump(go.transform(), {0, 0, 1}, 1.f, 1, 1.f / 60))
            .OnComplete([&completions] { ++completions; });
        world.Step(1.0 / 60);
    };
    for (int i = 0; i < 60; ++i) frame();
    uint64_t allocations = 0;
    int64_t tweens = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        frame();
        allocations += AllocationCounter::Count() - before;
        tweens += kPerFrame + 3;
    }
    state.counters["allocs_per_tween"] = static_cast<double>(allocations) / static_cast<double>(tweens);
    state.counters["completions"] = completions;
}
BENCHMARK(BM_TweenCreateComplete);

} // namespace
