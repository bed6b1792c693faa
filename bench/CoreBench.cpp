// The frame loop's own costs: behaviour updates (and the peer workload of 10,000 movers under one parent) and
// routine resumes; and what clearing a scene of many objects costs per object, which must stay flat as it grows.
#include "AllocationCounter.h"

#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr double kFrame = 1.0 / 60;

// The least a moving behaviour can do: read the position, add velocity times frame time, write it
// back. That keeps the measured cost mostly the engine's own.
class BenchMover : public ember::Behaviour {
    EMBER_TYPE(BenchMover, ember::Behaviour)
public:
    ember::Vector3 velocity;

protected:
    void Update() override {
        ember::Transform& t = transform();
        ember::Vector3 p = t.position() + velocity * ember::Time::deltaTime();
        // Wraps x by the full width of 100, so 50.1 becomes -49.9. One wrap is enough, as a mover
        // covers at most about 0.17 in a frame. Only x is bounded; y and z drift on.
        if (p.x > 50.f)
            p.x -= 100.f;
        else if (p.x < -50.f)
            p.x += 100.f;
        t.SetPosition(p);
    }
};

// Never finishes by itself, so each owner keeps exactly one routine waiting for as long as the
// benchmark steps.
ember::Coroutine CO_EveryFrame() {
    for (;;) co_await ember::NextFrame{};
}

class BenchRoutineOwner : public ember::Behaviour {
    EMBER_TYPE(BenchRoutineOwner, ember::Behaviour)
protected:
    void Start() override { StartCoroutine(CO_EveryFrame()); }
};

// 10,000 movers, children of one parent, stepped 600 frames after 60 warm-up frames; the whole frame is measured.
void BM_PeerUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Declared outside the loop so the counters can be set after it; they hold the last
    // iteration's values, which is the only one as registered.
    double nsPerItem = 0;
    double allocsPerItem = 0;
    for (auto _ : state) {
        ember::World world;
        ember::Time::SetFixedDeltaTime(static_cast<float>(kFrame));
        ember::Random::InitState(12345);
        ember::GameObject& parent = ember::GameObject::Create("movers");
        for (int i = 0; i < count; ++i) {
            ember::GameObject& go = ember::GameObject::Create("mover");
            // Parented first, then placed in world space, so the final position does not depend on
            // how SetParent treats the old one.
            go.transform().SetParent(&parent.transform(), false);
            // Braces evaluate their elements left to right, so the seeded numbers go to x, y and z
            // in a fixed order and each run gets the same layout.
            go.transform().SetPosition({ember::Random::Range(-50.f, 50.f), ember::Random::Range(-50.f, 50.f),
                                        ember::Random::Range(-50.f, 50.f)});
            go.AddComponent<BenchMover>().velocity = {ember::Random::Range(-10.f, 10.f),
                                                      ember::Random::Range(-10.f, 10.f),
                                                      ember::Random::Range(-10.f, 10.f)};
        }
        for (int i = 0; i < 60; ++i) world.Step(kFrame);
        const uint64_t before = AllocationCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 600; ++i) world.Step(kFrame);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Whole frames are charged to the movers: 10,000 of them over 600 frames is 6 million
        // updates, so 60 ms in total would read as 10 ns each.
        nsPerItem = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
                    (600.0 * count);
        allocsPerItem = static_cast<double>(AllocationCounter::Count() - before) / (600.0 * count);
    }
    state.counters["ns_per_item"] = nsPerItem;
    state.counters["allocs_per_item"] = allocsPerItem;
}
// The library's time for this iteration also includes building the scene and warming up;
// ns_per_item is the figure to compare.
BENCHMARK(BM_PeerUpdate)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10,000 routines each waiting one frame at a time: the frame's cost divided by the resumes it makes.
void BM_RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ember::World world;
    // The routines begin in Start, so the warm-up frames below also take their creation out of the
    // measurement.
    for (int i = 0; i < count; ++i) ember::GameObject::Create("owner").AddComponent<BenchRoutineOwner>();
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    const uint64_t before = AllocationCounter::Count();
    std::chrono::nanoseconds elapsed{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        elapsed += std::chrono::steady_clock::now() - start;
    }
    // Each timed step resumes every routine once, so the total is owners times iterations.
    const double resumes = static_cast<double>(count) * static_cast<double>(state.iterations());
    state.counters["ns_per_resume"] = static_cast<double>(elapsed.count()) / resumes;
    state.counters["allocs_per_resume"] = static_cast<double>(AllocationCounter::Count() - before) / resumes;
}
// No fixed iteration count is needed, since the routines never end and one iteration is a single
// frame.
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A scene of empty root objects, cleared as a scene change or the game's exit clears it.
void BM_ClearScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::chrono::nanoseconds elapsed{0};
    for (auto _ : state) {
        // Clearing uses the scene up, so every iteration builds a new one, outside the timed span.
        ember::World world;
        for (int i = 0; i < count; ++i) ember::GameObject::Create("empty");
        world.Step(kFrame);
        const auto start = std::chrono::steady_clock::now();
        world.ClearScene();
        elapsed += std::chrono::steady_clock::now() - start;
    }
    state.counters["ns_per_object"] =
        static_cast<double>(elapsed.count()) / (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
// The sizes span a factor of eight: a clear whose cost grew with the square of the count would
// show about eight times the ns_per_object at 200,000 as at 25,000.
BENCHMARK(BM_ClearScene)->Arg(25000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Describe is left empty because velocity is set straight from code and not read from content.
EMBER_DEFINE_TYPE(BenchMover)
void BenchMover::Describe(ember::TypeBuilder<BenchMover>&) {}
EMBER_DEFINE_TYPE(BenchRoutineOwner)
void BenchRoutineOwner::Describe(ember::TypeBuilder<BenchRoutineOwner>&) {}
