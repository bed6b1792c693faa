// Whole frames of the game as it is played, without drawing: the game scene from content on its largest level,
// started through the start button, with everything a frame runs (logic, physics, particles, animation, tweens,
// UI). The melting frame keeps the machine's fire on one object that does not give out, and the stage clock far
// from its end, so every measured frame is alike. The boss-fight frame comes after that phase, as the game leads
// into it, with the machine's store holding loads for the whole run, a wave strong and slow enough to outlast it,
// and a finger held on the screen so the minigun fires while the belt moves. The stress runs play the same level
// with ten times its objects and enemies. Once warm, a frame must allocate nothing.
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
#include "ember/physics/Collider.h"
#include "ember/prefs/Prefs.h"
#include "ember/serial/FieldJson.h"
#include "ember/spline/SplineFollower.h"
#include "ember/ui/RectTransform.h"
#include "game/bossfight/Bullet.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/MiniGunBulletManager.h"
#include "game/bossfight/ShootManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"
#include "game/stage/ProductManager.h"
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

    void Hold(ember::Vector2 position) { finger_.Press(2, position); }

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

// Copies of every meltable object and enemy of the level beside the original, so it holds `times` as many.
template <class T> void Multiply(const std::vector<T*>& originals, int times, float spacing) {
    for (T* original : originals) {
        ember::Transform& placed = original->transform();
        for (int copy = 1; copy < times; ++copy) {
            ember::GameObject& clone = ember::Instantiate(original->gameObject(), placed.parent());
            clone.transform().SetLocalPosition(placed.localPosition() +
                                               ember::Vector3(spacing * static_cast<float>(copy), 0, 0));
        }
    }
}

void Multiply(GameRun& run, int times) {
    Multiply(run.Meltables(), times, 2.5f);
    Multiply(ember::FindObjectsOfType<Enemy>(), times, 1.2f);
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

// Plays the melting phase out in a few seconds, with loads enough in the machine's store for the whole run, and
// on into the boss fight with a finger held where the wave walks.
void EnterBossFight(GameRun& run) {
    StartBurning(run);
    ember::ContentLoader loader(ContentRoot());
    auto& store = *ember::FindObjectOfType<ProductManager>();
    for (int i = 0; i < 400; ++i) {
        auto load = std::make_shared<BulletData>();
        ember::FieldJson::Read(ember::FieldCodecFor<BulletData>::Instance(), load.get(), {{"bulletCount", 12}}, loader);
        load->SetBulletData();
        load->SetDamage(1);
        store.AddBulletData(std::move(load));
    }
    Field<float>(*ember::FindObjectOfType<StageManager>(), "timer") = 0.5f;
    for (Enemy* enemy : ember::FindObjectsOfType<Enemy>()) {
        FloatReference& speed = Field<FloatReference>(*enemy, "moveSpeed");
        speed.UseConstant = true;
        speed.ConstantValue = 0.05f;
    }
    for (int i = 0; i < 60 * 10 && Orvane::Core::GameManager::Instance()->GameState() != Orvane::Core::GameState::End;
         ++i)
        run.world().Step(kFrame);
    if (Orvane::Core::GameManager::Instance()->GameState() != Orvane::Core::GameState::End)
        throw std::logic_error("the boss fight did not begin");
    ember::FindObjectOfType<EnemyManager>()->CalculateEnemyHealth(1e9f);
    // The aim rests on an enemy, where a player's drag would have brought it, so the gun fires all along.
    const Enemy* aimed = ember::FindObjectsOfType<Enemy>().front();
    ember::GameObject& aim =
        *Field<ember::Ref<ember::GameObject>>(*ember::FindObjectOfType<ShootManager>(), "aimTarget");
    aim.transform().SetPosition(aimed->GetComponentInChildren<ember::Collider>()->bounds().center);
    run.Hold({ember::Screen::kDefaultWidth / 2.0f, ember::Screen::kDefaultHeight * 0.55f});
}

void MeasureBossFight(benchmark::State& state, int times) {
    GameRun run(LargestLevel());
    Multiply(run, times);
    EnterBossFight(run);
    // Long enough for every pooled copy to have been used: the first uses size their buffers.
    for (int i = 0; i < 900; ++i) run.world().Step(kFrame);
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) run.world().Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(AllocationCounter::Count() - before) / frames;
    int inFlight = 0;
    run.world().ForEachObject([&](ember::GameObject& go) {
        if (go.activeInHierarchy() && go.GetComponent<Bullet>() && !go.GetComponent<ember::SplineFollower>()->enabled())
            ++inFlight;
    });
    state.counters["bullets_in_flight"] = inFlight;
    state.counters["belt"] =
        static_cast<double>(ember::FindObjectOfType<MiniGunBulletManager>()->ActiveBullets().size());
    state.counters["enemies"] = static_cast<double>(ember::FindObjectsOfType<Enemy>().size());
    state.counters["fighting"] = Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::End;
}

void BM_GameFrameMelting(benchmark::State& state) { MeasureMelting(state, 1); }
BENCHMARK(BM_GameFrameMelting)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void BM_GameFrameMeltingStress(benchmark::State& state) { MeasureMelting(state, 10); }
BENCHMARK(BM_GameFrameMeltingStress)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void BM_GameFrameBossFight(benchmark::State& state) { MeasureBossFight(state, 1); }
BENCHMARK(BM_GameFrameBossFight)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

void BM_GameFrameBossFightStress(benchmark::State& state) { MeasureBossFight(state, 10); }
BENCHMARK(BM_GameFrameBossFightStress)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

} // namespace
