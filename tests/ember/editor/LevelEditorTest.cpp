// The editor's first look at a level shows the ground play starts on, under the world's origin, filling the view,
// though the level reaches to ground of its own far away; a level with nothing under the origin shows whole.
#include "ember/editor/LevelEditor.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "ember/editor/EditedLevel.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const std::string kLevel = R"({"root": {"name": "Level1", "children": [
  {"name": "Floor", "transform": {"localPosition": [0, -0.25, 8], "localScale": [12, 0.5, 20]},
   "components": [{"type": "MeshRenderer"}]},
  {"name": "Fight Ground", "transform": {"localPosition": [-60, -0.25, 0], "localScale": [20, 0.5, 40]},
   "components": [{"type": "MeshRenderer"}]}]}})";

TEST(LevelEditor, TheFirstLookShowsTheGroundPlayStartsOn) {
    struct Case {
        const char* what;
        const char* floorAt;
        bool fightInView;
    };
    const Case cases[] = {{"the floor under the origin", "[0, -0.25, 8]", false},
                          {"nothing under the origin", "[0, -0.25, 40]", true}};
    const glm::vec2 window{1280.0f, 800.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ContentFolder tree("first-look");
        tree.Write("ProjectSettings.json", "{}");
        std::string level = kLevel;
        level.replace(level.find("[0, -0.25, 8]"), 13, c.floorAt);
        tree.Write("levels/Level1.json", level);
        testing_support::TestWorld world;
        world.Freeze();
        ember::ContentLoader::LoadProjectSettings(tree.root());
        const ember::EditedLevel edited(tree.root(), "levels/Level1", nullptr);
        const ember::EditorCamera camera = ember::LevelEditor::FirstView(edited, window);

        const ember::Vector3 floor = edited.entries()[1].object->transform().position();
        const auto near = camera.ToWindow({floor.x - 6.0f, 0.0f, floor.z - 10.0f});
        const auto far = camera.ToWindow({floor.x + 6.0f, 0.0f, floor.z + 10.0f});
        ASSERT_TRUE(near && far);
        EXPECT_TRUE(camera.view().Contains(*near) && camera.view().Contains(*far)) << "the floor is in view whole";
        const auto fight = camera.ToWindow({-60.0f, 0.0f, 0.0f});
        EXPECT_EQ(fight && camera.view().Contains(*fight), c.fightInView);
        if (!c.fightInView) {
            // Framed for itself, not as a speck of the whole level: corner to corner it spans a good part of the
            // view's height.
            const float span = std::abs(far->y - near->y);
            EXPECT_GT(span, 0.25f * (camera.view().max.y - camera.view().min.y));
        }
    }
}

} // namespace
