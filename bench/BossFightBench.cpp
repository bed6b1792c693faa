// A boss-fight frame: 30 enemies walking, the minigun firing one bullet a frame so that 60 are in flight, and
// the belt moving a step with every shot. Built from the game's own prefabs; must allocate nothing once warm.
#include "AllocationCounter.h"

#include "ember/camera/Screen.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/serial/FieldJson.h"
#include "ember/spline/SplineFollower.h"
#include "game/bossfight/BulletData.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/MiniGunBulletManager.h"
#include "game/bossfight/ShootManager.h"
#include "game/flow/GameManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// 30 enemies in six rows of five, walking slowly enough to stay in the sights; a gun firing 60 a second with
// flights of one second.
std::string Scene() {
    std::string enemies;
    // Column is i % 5 and row is i / 5, so x runs from -4 to 4 and z from 20 to 30: enemy 7 stands
    // at x 0, z 22, and enemy 29 at x 4, z 30. The half turn about y faces them down the z axis
    // towards the minigun at z -8.
    for (int i = 0; i < 30; ++i) {
        if (i) enemies += ",";
        enemies += R"({"prefab": "prefabs/bossfight/Enemy", "transform": {"localPosition": [)" +
                   std::to_string(-4 + 2 * (i % 5)) + ", 0, " + std::to_string(20 + 2 * (i / 5)) +
                   R"(], "localRotation": [0, 180, 0]},
                      "overrides": {":Enemy": {"moveSpeed": {"UseConstant": true, "ConstantValue": 0.3}}}})";
    }
    // Values starting with "#" refer to an "id" in this same text, so renaming an id means
    // changing its users too. A bullet a frame with one second of flight is 60 in the air, which
    // leaves 36 of the 96 pooled copies spare. The product and melt text pools share one plain
    // template and hold a single copy.
    return R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"localPosition": [0, 4.2, -13.5]},
       "components": [{"type": "Camera"}]},
      {"id": "label", "name": "Label", "components": [{"type": "Text"}]},
      {"name": "GameManager", "components": [{"type": "GameManager", "levelText": "#label"}]},
      {"name": "Wallet", "components": [{"type": "PlayerEconomy", "currencyText": "#label",
                                         "OnMoneyChange": {"asset": "assets/events/MoneyChanged"}}]},
      {"id": "templates", "name": "Templates", "active": false, "children": [
        {"id": "plain", "name": "Plain", "components": [{"type": "Product"}, {"type": "MeltText"},
                                                         {"type": "Animation"}]},
        {"prefab": "prefabs/bossfight/Bullet", "id": "bullet"},
        {"prefab": "prefabs/bossfight/HitEffect", "id": "hit"},
        {"prefab": "prefabs/bossfight/MoneyText", "id": "money"}]},
      {"name": "Pools", "components": [{"type": "PoolManager",
        "poolProductObject": "#plain", "productPoolCount": 1, "bulletPoolObject": "#bullet", "bulletPoolCount": 96,
        "moneyTextPoolObject": "#money", "moneyTextPoolCount": 96, "meltTextPoolObject": "#plain",
        "meltTextPoolCount": 1, "bulletParticlePoolObject": "#hit", "bulletParticlePoolCount": 96}]},
      {"prefab": "prefabs/bossfight/Minigun", "id": "minigun", "transform": {"localPosition": [0, 0, -8]},
       "overrides": {"Gun:ShootManager": {"fireRateInput": 1000, "bulletMoveTime": 1}}},
      {"id": "wave", "name": "Wave", "components": [{"type": "EnemyManager", "totalHealthBar": "#bar"},
                                                    {"type": "Image", "id": "bar"}],
       "children": [)" +
           enemies + "]}]}";
}

void BM_BossFightFrame(benchmark::State& state) {
    // Prefs stay open around the inner block, so the world and its loader are destroyed before
    // Prefs::Close runs.
    ember::Prefs::OpenInMemory();
    {
        ember::World world;
        ember::Random::InitState(12345);
        ember::Screen::SetResolution(ember::Screen::kDefaultWidth, ember::Screen::kDefaultHeight);
        const std::filesystem::path content = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content";
        ember::ContentLoader::LoadProjectSettings(content);
        ember::ContentLoader loader(content);
        loader.LoadSceneText("scenes/BossFightBench.json", Scene());
        // A scene that failed to load in part would still give numbers, so errors end the run
        // here.
        loader.ThrowIfErrors();
        auto& finger = ember::Input::UseSource<ember::ScriptedInput>();
        world.Step(1.0 / 60);

        // A load is used whole on the first fill, so the ammunition comes as many belt-sized loads.
        std::vector<std::shared_ptr<BulletData>> loads(200);
        // 200 loads of 12 make 2400 rounds. The 900 warm-up and 600 measured frames use about 1500
        // at one shot a frame. Longer runs need more loads.
        for (auto& load : loads) {
            load = std::make_shared<BulletData>();
            // The count is written through the type's field codec, as content would set it, and
            // has to be there before SetBulletData is called.
            ember::FieldJson::Read(ember::FieldCodecFor<BulletData>::Instance(), load.get(), {{"bulletCount", 12}},
                                   loader);
            load->SetBulletData();
            load->SetDamage(12);
        }
        // All 2400 rounds at 12 damage come to 28,800, far below this health, so the wave outlasts
        // the run.
        world.FindObjectOfType<EnemyManager>()->CalculateEnemyHealth(1e9f);
        auto* belt = world.FindObjectOfType<MiniGunBulletManager>();
        // The belt is filled with loads before its first bullets are produced from them.
        belt->FillBullets(loads);
        belt->ProduceFirstBullets();
        auto* game = world.FindObjectOfType<Orvane::Core::GameManager>();
        // Despite its name, End is the state the boss fight is played in.
        game->SetGameStateEnd();
        world.FindObjectOfType<ShootManager>()->EnableShooting();
        // The finger is never released, which keeps the gun firing through warm-up and
        // measurement. The position is in pixels of the resolution set above.
        finger.Press(0, {540, 1000});

        // Long enough for every pooled copy to have been used a few times: the first uses size its buffers.
        for (int i = 0; i < 900; ++i) world.Step(1.0 / 60);
        uint64_t allocations = 0;
        std::chrono::nanoseconds elapsed{0};
        int frames = 0;
        for (auto _ : state) {
            // The counter is read outside the timed span, before the clock starts and after it
            // stops. It counts for the whole process, so anything else allocating meanwhile would
            // show up too.
            const uint64_t before = AllocationCounter::Count();
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 600; ++i) world.Step(1.0 / 60);
            elapsed += std::chrono::steady_clock::now() - start;
            allocations += AllocationCounter::Count() - before;
            frames += 600;
        }
        int inFlight = 0;
        world.ForEachObject([&](ember::GameObject& go) {
            // A bullet riding the belt has its SplineFollower enabled; one that is active with the
            // follower off has been fired. Every object with a Bullet must also carry a
            // SplineFollower, as the pointer is used unchecked.
            if (go.activeInHierarchy() && go.GetComponent<Bullet>() &&
                !go.GetComponent<ember::SplineFollower>()->enabled())
                ++inFlight;
        });
        // These are averages over single frames, while the library's own time covers the whole
        // batch of 600.
        state.counters["ns_per_frame"] = static_cast<double>(elapsed.count()) / frames;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
        // Shows that the measured frames were really firing: with the gun silent for a second this
        // would fall to 0, and the low cost would mean nothing.
        state.counters["bullets_in_flight"] = inFlight;
        state.counters["belt"] = static_cast<double>(belt->ActiveBullets().size());
    }
    ember::Prefs::Close();
}
// One iteration is already 600 frames. Letting the library choose the number could outrun the
// ammunition: a third batch would bring the total to 2700 shots.
BENCHMARK(BM_BossFightFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
