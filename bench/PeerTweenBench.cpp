// Comparison workload: 10,000 linear float tweens from 0 to 1 over 10 s, each writing through a setter into its
// own small target, measured over the 600 frames (1/60 s each, one physics step each) that cover exactly 0..10 s,
// after 60 warm-up frames.
#include "AllocationCounter.h"

#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

struct Target {
    float value = 0;
};

void BM_PeerTween(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr double kFrame = 1.0 / 60;
    double nsPerItem = 0;
    double allocsPerTween = 0;
    for (auto _ : state) {
        ember::World world;
        ember::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        ember::Random::InitState(12345);
        std::vector<std::unique_ptr<Target>> targets;
        for (int i = 0; i < count; ++i) targets.push_back(std::make_unique<Target>());
        // Warm-up: as many tweens as the run, finished within the 60 frames, so the pool has grown.
        for (auto& t : targets)
            ember::Tweens::To([p = t.get()] { return p->value; }, [p = t.get()](float v) { p->value = v; }, 1.f, 0.5f);
        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        for (auto& t : targets) t->value = 0;

        const uint64_t before = AllocationCounter::Count();
        for (auto& t : targets)
            ember::Tweens::To([p = t.get()] { return p->value; }, [p = t.get()](float v) { p->value = v; }, 1.f, 10.f)
                .SetEase(ember::Ease::Linear);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) world.Step(kFrame);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocsPerTween = static_cast<double>(AllocationCounter::Count() - before) / count;
        nsPerItem = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
                    (600.0 * count);
        if (targets.front()->value != 1.f || ember::TweenWorld::Current().RunningCount() != 0) {
            state.SkipWithError("the tweens did not end at 1 on the 600th frame");
            return;
        }
    }
    state.counters["ns_per_item"] = nsPerItem;
    state.counters["allocs_per_tween"] = allocsPerTween;
}
BENCHMARK(BM_PeerTween)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
