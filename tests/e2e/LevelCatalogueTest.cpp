// Every level the game scene's catalogue lists, built the way the game builds it: the saved level picks it, its
// content is cloned under the holder with its label, its meltable objects stand on the walkable mesh the level
// made, and the machine's start lies on that mesh, so each level can be driven from its first frame; and nothing
// stands in the machine's fire while the level waits for its start.
#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/nav/NavMesh.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Text.h"
#include "game/bossfight/BulletData.h"
#include "game/stage/Meltable.h"
#include "game/stage/Metal.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(MELTFIRE_SOURCE_DIR) / "content";

int CatalogueSize() {
    std::ifstream in(kContent / "scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == "LevelManager") return static_cast<int>(component["allLevels"].size());
    return 0;
}

ember::GameObject* Named(const ember::World& world, const std::string& name) {
    ember::GameObject* found = nullptr;
    world.ForEachObject([&](ember::GameObject& go) {
        if (go.name() == name && go.activeInHierarchy()) found = &go;
    });
    return found;
}

TEST(LevelCatalogue, EveryLevelBuildsOnItsOwnWalkableArena) {
    const int count = CatalogueSize();
    ASSERT_GE(count, 10);
    std::set<std::string> kinds;
    int metals = 0;
    for (int level = 1; level <= count; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        testing_support::TestWorld world;
        ember::Prefs::SetInt("Level", level);
        ember::ContentLoader::LoadProjectSettings(kContent);
        ember::ContentLoader loader(kContent);
        loader.LoadScene("scenes/Game.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);

        ASSERT_NE(Named(world, "Level" + std::to_string(level) + "(Clone)"), nullptr);
        EXPECT_EQ(Named(world, "LevelText")->GetComponent<ember::Text>()->text(), "Level " + std::to_string(level));
        ember::NavMeshHit hit;
        EXPECT_TRUE(ember::NavMesh::SamplePosition(Named(world, "Machine")->transform().position(), 0.6f, hit));
        int meltables = 0;
        world.ForEachObject([&](ember::GameObject& go) {
            auto* meltable = go.GetComponent<Meltable>();
            if (!meltable || !go.activeInHierarchy() || go.transform().parent() == nullptr) return;
            if (go.transform().parent()->gameObject().name() != "Meltables") return;
            ++meltables;
            kinds.insert(go.name().substr(0, go.name().find(' ')));
            if (dynamic_cast<const Metal*>(meltable)) ++metals;
            ember::NavMeshHit ground;
            EXPECT_TRUE(ember::NavMesh::SamplePosition(go.transform().position(), 2.0f, ground)) << go.name();
            // Every landing adds a bullet's share to the balance, which shows seven digits: a share in whole
            // quarters keeps it reading as a person counts (150, not 149.99999).
            const auto& load = *testing_support::Field<std::shared_ptr<BulletData>>(*meltable, "bulletData");
            const float quarters = load.Damage() / static_cast<float>(load.DefaultBulletCount()) * 4;
            EXPECT_EQ(quarters, std::round(quarters)) << go.name() << " pays a bullet's share of " << load.Damage();
        });
        EXPECT_GE(meltables, 6);

        // The fire burns from the first frame, but nothing may stand in it before the start is tapped.
        for (int i = 0; i < 300; ++i) world.Step(1.0 / 60);
        world.ForEachObject([&](ember::GameObject& go) {
            auto* meltable = go.GetComponent<Meltable>();
            if (!meltable || !go.activeInHierarchy()) return;
            EXPECT_EQ(testing_support::Field<float>(*meltable, "currentHealth"),
                      testing_support::Field<float>(*meltable, "maxHealth"))
                << go.name() << " burns before the level starts";
        });
    }
    EXPECT_GE(kinds.size(), 5u);
    EXPECT_GE(metals, 10);
}

} // namespace
