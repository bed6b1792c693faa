/*
 * Checks that an event carrying a game object hands that object to its listeners. The loaded scene
 * wires two of them to one probe, so a single raise must record the same address twice.
 */
#include "EventScene.h"

#include "game/framework/events/GameEventParam.h"

namespace {

using GameEventParamTest = EventScene;

TEST_F(GameEventParamTest, EveryListenerGetsTheSameSceneObject) {
    ember::ContentLoader loader(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/framework/fixtures");
    auto* melted = dynamic_cast<GameEventParam*>(loader.LoadAsset("assets/events/melted"));
    ASSERT_NE(melted, nullptr);
    ASSERT_EQ(melted->Listeners().size(), 2u);
    ember::GameObject& product = ember::GameObject::Create("Product");
    melted->Raise(&product);
    EXPECT_EQ(probe->taken, (std::vector<ember::GameObject*>{&product, &product}));
}

} // namespace
