// The melting-phase fixture: game manager, cameras "Game_Cam" and "Boss_Fight", typed and named pools, the machine
// with three fire emitters (ahead, left, right; they fire only when told), and a level with its stage controller
// and UI, a bonus manager, three meltable objects under the melt parent (Crate 10 ahead, Barrel 20 left, Anvil 30
// right, each 10 health) and two metals out of reach (Pipe: 3 meshes, 90 health; Boiler: 4 meshes, 100 health).
// Fire damage starts at 4 per second. Loaded from tests/game/stage/fixtures; frames are 1/60 s.
#pragma once

#include "support/Fields.h"
#include "support/ObjectNamed.h"

#include "ember/content/ContentLoader.h"
#include "ember/content/ProjectSettings.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/prefs/Prefs.h"
#include "game/economy/Upgrade.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// Answers the stage's two event assets, noting the frame of each raise.
class StageProbe : public ember::Behaviour {
    EMBER_TYPE(StageProbe, ember::Behaviour)
public:
    std::vector<uint64_t> firstPhaseEnds;
    std::vector<uint64_t> bossBattleStarts;

private:
    void FirstPhaseEnd();
    void BossBattleStart();
};

class StageScene {
public:
    StageScene() {
        std::vector<std::string> errors;
        const auto settings = ember::ProjectSettings::FromJson(nlohmann::json::parse(R"({"tags": ["Drop"]})"), errors);
        ember::ContentLoader loader(Root(), settings);
        loader.LoadScene("scenes/Stage.json");
        EXPECT_EQ(loader.errors(), std::vector<std::string>{});
        for (const char* name : {"StageTime", "MachineLevel", "FireDamage"})
            upgrades.push_back(dynamic_cast<Orvane::Game::Upgrade::Upgrade*>(
                loader.LoadAsset(std::string("assets/upgrades/") + name)));
    }

    static std::filesystem::path Root() {
        return std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/stage/fixtures";
    }

    // Stores the level and loads it into the asset, as the upgrade panel does before a level.
    void SetUpgrade(const std::string& name, int level) {
        ember::Prefs::SetInt(name, level);
        for (auto* upgrade : upgrades)
            if (upgrade->Name == name) upgrade->SetLevel();
    }

    ember::GameObject& Object(const std::string& name) const { return testing_support::ObjectNamed(world, name); }
    template <class T> T& Get(const std::string& name) const {
        if (T* component = Object(name).GetComponent<T>()) return *component;
        throw std::invalid_argument(name + " has no " + T::StaticType().Name());
    }
    template <class T> T& FieldOf(const std::string& name, const std::string& type, std::string_view field) const {
        for (const auto& c : Object(name).components())
            if (c->GetType().Name() == type) return testing_support::Field<T>(*c, field);
        throw std::invalid_argument(name + " has no " + type);
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
    }
    // One particle from the named nozzle this frame.
    void Fire(const std::string& nozzle) { Get<ember::ParticleSystem>(nozzle).Emit(1); }

    mutable testing_support::TestWorld world;
    std::vector<Orvane::Game::Upgrade::Upgrade*> upgrades;
};
