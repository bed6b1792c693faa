// The boss fight on its own: camera, canvas with the aim frame, game manager, wallet, pools, the belt on a
// straight path 4 units long (so fractions read as x / 4), two enemies of the wave ten units ahead of the
// camera, and the minigun. Loaded from the fixture tree the way content loads; the game state starts Idle.
#pragma once

#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "game/bossfight/BulletData.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/MiniGunBulletManager.h"
#include "game/bossfight/ShootManager.h"
#include "game/economy/PlayerEconomy.h"
#include "game/flow/GameManager.h"
#include "game/framework/events/GameEvent.h"
#include "support/Fields.h"
#include "support/ObjectNamed.h"

#include "RaiseCounter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Builds the boss fight from fixture content for each test and gives the tests direct pointers to
// its parts. SetUp loads project settings, then the scene, then looks up the components and the
// two enemies, and ends with one frame, so a test starts on a world that has already run. The
// helpers step time, read event counters, force a game state and make bullet loads.
inline const std::filesystem::path kBossFightFixtures =
    std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/bossfight/fixtures";

class BossFightScene : public ::testing::Test {
protected:
    static inline const std::filesystem::path& kRoot = kBossFightFixtures;

    void SetUp() override {
        ember::ContentLoader::LoadProjectSettings(kRoot);
        ember::ContentLoader loader(kRoot);
        loader.LoadScene("scenes/BossFight.json");
        // Fatal, so the lookups below do not run on a scene that loaded with errors.
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        outOfBullets = dynamic_cast<GameEvent*>(loader.LoadAsset("assets/events/OutOfBullets"));
        belt = world.FindObjectOfType<MiniGunBulletManager>();
        gun = world.FindObjectOfType<ShootManager>();
        wave = world.FindObjectOfType<EnemyManager>();
        game = world.FindObjectOfType<Orvane::Core::GameManager>();
        wallet = world.FindObjectOfType<Orvane::Game::PlayerEconomy>();
        a = &Object("EnemyA");
        b = &Object("EnemyB");
        // Gives the scene its first frame before the test body begins.
        Frame();
    }

    void Frame(double seconds = 1.0 / 60) { world.Step(seconds); }
    void Frames(int n, double seconds = 1.0 / 60) {
        for (int i = 0; i < n; ++i) Frame(seconds);
    }
    ember::GameObject& Object(const std::string& name) const { return testing_support::ObjectNamed(world, name); }
    // Reads how often an event was raised, from the RaiseCounter on the object of that name. The
    // count runs on from the scene load, so a test compares totals.
    int Raised(const std::string& counter) const { return Object(counter).GetComponent<RaiseCounter>()->count; }
    static Enemy& E(ember::GameObject* go) { return *go->GetComponent<Enemy>(); }
    // Writes the field directly, so the state changes without any transition run by the game
    // manager.
    void SetState(Orvane::Core::GameState state) { testing_support::SetField(*game, "gameState", state); }

    // Damage is the total of the load, shared out among its bullets: Load(10, 4) makes bullets
    // worth 2.5 each. Count and colour are written into the fields before SetBulletData runs, and
    // the damage is set after it.
    static std::shared_ptr<BulletData> Load(float damage, int count, ember::Color color = {1, 0, 0, 1}) {
        auto load = std::make_shared<BulletData>();
        testing_support::RecordField<int>(*load, "bulletCount") = count;
        testing_support::RecordField<ember::Color>(*load, "color") = color;
        load->SetBulletData();
        load->SetDamage(damage);
        return load;
    }

    // Declared first, so it is destroyed last. The raw pointers below own nothing, and one to an
    // object that a test destroys is no longer valid.
    testing_support::TestWorld world{3};
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
    GameEvent* outOfBullets = nullptr;
    MiniGunBulletManager* belt = nullptr;
    ShootManager* gun = nullptr;
    EnemyManager* wave = nullptr;
    Orvane::Core::GameManager* game = nullptr;
    Orvane::Game::PlayerEconomy* wallet = nullptr;
    ember::GameObject* a = nullptr;
    ember::GameObject* b = nullptr;
};
