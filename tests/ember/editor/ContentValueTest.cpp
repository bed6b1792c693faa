// A value the inspector edits goes into the file as the file would say it: a reference by the id of what it names
// (given one when it has none, and through the prefab's own id for an object a prefab brings along), an asset by
// its path, floats without their widening noise; and a reference the level cannot name is refused, not dropped.
#include "ember/content/ContentLoader.h"
#include "ember/core/Component.h"
#include "ember/core/World.h"
#include "ember/editor/ContentValue.h"
#include "ember/editor/EditedLevel.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using ember::ContentValue;
using ember::EditedLevel;
using ember::PrefabDocument;

const std::string kLevel = R"({"root": {"name": "Level1", "children": [
  {"name": "Plain"},
  {"prefab": "prefabs/Crate", "id": "crate"}
]}})";

const std::string kCrate = R"({"root": {"name": "Crate", "children": [
  {"id": "lid", "name": "Lid", "components": [{"type": "BoxCollider"}]},
  {"name": "Latch"}
]}})";

class ContentValueTest : public ::testing::Test {
protected:
    ContentValueTest() : tree("content-value") {
        world.Freeze();
        tree.Write("ProjectSettings.json", "{}");
        tree.Write("prefabs/Crate.json", kCrate);
        tree.Write("levels/Level1.json", kLevel);
        tree.Write("assets/Speed.json", R"({"type": "FloatVariable", "Value": 2})");
        ember::ContentLoader::LoadProjectSettings(tree.root());
        level = std::make_unique<EditedLevel>(tree.root(), "levels/Level1", nullptr);
        ember::ContentLoader loader(tree.root());
        asset = loader.LoadAsset("assets/Speed");
    }
    ember::GameObject& Object(const std::string& where) const {
        for (const EditedLevel::Entry& entry : level->entries())
            if (entry.where == where) return *entry.object;
        throw std::out_of_range(where);
    }
    nlohmann::json Live(const ember::Object& object) const { return object.GetInstanceID(); }

    testing_support::ContentFolder tree;
    testing_support::TestWorld world;
    std::unique_ptr<EditedLevel> level;
    ember::Object* asset = nullptr;
};

TEST_F(ContentValueTest, ReferencesAreWrittenAsTheLevelNamesThem) {
    PrefabDocument document = level->document();
    ContentValue value(*level, document);
    const ember::Component& lidBox = *Object("Level1/#crate/Lid").components()[1];
    EXPECT_EQ(value.Of(Live(Object("Level1/#crate")), "reference to GameObject"), "#crate");
    EXPECT_EQ(value.Of(Live(lidBox), "reference to BoxCollider"),
              (nlohmann::ordered_json{{"ref", "#crate/lid"}, {"component", "BoxCollider"}}));
    EXPECT_EQ(value.Of(Live(*asset), "reference to FloatVariable"), (nlohmann::ordered_json{{"asset", "assets/Speed"}}));
    EXPECT_EQ(value.Of(nullptr, "reference to GameObject"), nullptr);
    // An object without an id gets one, so the reference has a name to use.
    EXPECT_EQ(value.Of(nlohmann::json::array({Live(Object("Level1/Plain"))}), "list of reference to GameObject"),
              nlohmann::ordered_json::array({"#plain"}));
    EXPECT_EQ(document.Describe(PrefabDocument::Root() / "children" / 0).value("id", ""), "plain");
    EXPECT_THROW(value.Of(Live(Object("Level1/#crate/Latch")), "reference to GameObject"), std::invalid_argument);
}

TEST_F(ContentValueTest, NumbersLoseTheirWideningAndTurnsTheirNoise) {
    PrefabDocument document = level->document();
    ContentValue value(*level, document);
    EXPECT_EQ(value.Of(nlohmann::json(0.1f), "float").dump(), "0.1");
    EXPECT_EQ(value.Of(nlohmann::json::array({0.3f, 2.0f}), "Vector2").dump(), "[0.3,2]");
    EXPECT_EQ(value.Of(nlohmann::json::array({0.0f, 90.0000025f, -0.0f}), "Quaternion").dump(), "[0,90,0]");
    EXPECT_EQ(ContentValue::Placement({4.6150003f, 1.0f, -0.25f}).dump(), "[4.615,1,-0.25]");
}

} // namespace
