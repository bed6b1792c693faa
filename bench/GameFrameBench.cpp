// Whole frames of the game as it is played, without drawing: the game scene from content on its largest level,
// started through the start button, with everything a frame runs (logic, physics, particles, animation, tweens,
// UI). The melting frame keeps the machine's fire on one object that does not give out, and the stage clock far
// from its end, so every measured frame is alike. The stress run plays the same level with ten times its objects.
// Once warm, a frame must allocate nothing.
#include "AllocationCounter.h"

#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"
#include "game/stage/StageManager.h"
#include "tests/support/Fields.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::Field;

constexpr double kFrame = 1.0 / 60;
// Long enough for the objects beside the target to melt, so the measured frames only burn it.
constexpr int kWarmUpFrames = 600;
constexpr int kMeasuredFrames = 600;

std::filesystem::path ContentRoot() { return std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content"; }

// The game scene on one level, as the game loads it, in a world of its own.
class GameRun {
public:
    explicit GameRun(int level) {
        ember::Prefs::OpenInMemory();
        ember::Random::InitState(12345);
        ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
        ember::Debug::SetEchoToStderr(false);
        ember::ContentLoader::LoadProjectSettings(ContentRoot());
        ember::ContentLoader::RegisterScenes(ContentRoot());
        Orvane::Core::SaveLoadManager::SetSessionLevel(level);
        ember::SceneManager::LoadScene("Game");
        world_->Step(kFrame);
    }
    ~GameRun() {
        world_.reset();
        ember::Debug::SetEchoToStderr(true);
        ember::Prefs::Close();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    ember::World& world() { return *world_; }

    ember::GameObject& Object(const std::string& name) {
        ember::GameObject* found = nullptr;
        world_->ForEachObject([&](ember::GameObject& go) {
            if (go.name() == name && go.activeInHierarchy()) found = &go;
        });
        if (!found) throw std::invalid_argument("no active object " + name);
        return *found;
    }

    void Tap(const std::string& button) {
        finger_.Press(1, Object(button).GetComponent<ember::RectTransform>()->screenRect().center());
        world_->Step(kFrame);
        finger_.Release(1);
        world_->Step(kFrame);
    }

    std::vector<Meltable*> Meltables() { return world_->FindObjectsOfType<Meltable>(); }

private:
    std::unique_ptr<ember::World> world_ = std::make_unique<ember::World>();
    ember::ScriptedInput& finger_ = ember::Input::UseSource<ember::ScriptedInput>();
};

// The catalogue level with the most meltable objects.
int LargestLevel() {
    int levels = 0;
    {
        GameRun run(1);
        levels = static_cast<int>(Field<std::vector<ember::Ref<ember::GameObject>>>(
                                      *ember::FindObjectOfType<Orvane::Core::LevelManager>(), "allLevels")
                                      .size());
    }
    int largest = 1;
    size_t most = 0;
    for (int level = 1; level <= levels; ++level) {
        GameRun run(level);
        if (const size_t count = run.Meltables().size(); count > most) {
            most = count;
            largest = level;
        }
    }
    return largest;
}

// Copies of every meltable object of the level beside the original, so the arena holds `times` as many.
void Multiply(GameRun& run, int times) {
    for (Meltable* original : run.Meltables()) {
        ember::Transform& placed = original->transform();
        for (int copy = 1; copy < times; ++copy) {
            ember::GameObject& clone = ember::Instantiate(original->gameObject(), placed.parent());
            clone.transform().SetLocalPosition(placed.localPosition() +
                                               ember::Vector3(2.5f * static_cast<float>(copy), 0, 0));
        }
    }
}

// Starts the level and parks the object nearest the machine in its fire, with health that lasts the run.
Meltable& StartBurning(GameRun& run) {
    run.Tap("Start Button");
    Field<float>(*ember::FindObjectOfType<StageManager>(), "timer") = std::numeric_limits<float>::max();
    ember::Transform& machine = ember::FindObjectOfType<Player>()->transform();
    Meltable* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (Meltable* m : run.Meltables())
        if (const float d = (m->transform().position() - machine.position()).magnitude(); d < nearest) {
            nearest = d;
            target = m;
        }
    target->transform().SetPosition(machine.position() + machine.forward() * 2.5f);
    Field<float>(*target, "currentHealth") = 1e5f;
    return *target;
}

void MeasureMelting(benchmark::State& state, int times) {
    GameRun run(LargestLevel());
    Multiply(run, times);
    Meltable& target = StartBurning(run);
    for (int i = 0; i < kWarmUpFrames; ++i) run.world().Step(kFrame);
    const float healthBefore = Field<float>(target, "currentHealth");
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) run.world().Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::Count() - before) / frames;
    state.counters["meltables"] = static_cast<double>(run.Meltables().size());
    // Whether the fire stayed on its target: 1 when every frame burnt it.
    state.counters["target_burnt"] = healthBefore > Field<float>(target, "currentHealth") ? 1 : 0;
}

void BM_GameFrameMelting(benchmark::State& state) { MeasureMelting(state, 1); }
BENCHMARK(BM_GameFrameMelting)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void BM_GameFrameMeltingStress(benchmark::State& state) { MeasureMelting(state, 10); }
BENCHMARK(BM_GameFrameMeltingStress)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

} // namespace
