// Melting content that could only fail once a level was under way is refused when it loads, with the file,
// object and field named: a stage time below 0 or past any number, a melt parent's child without a Meltable, a
// percentage outside (0, 1], no metal at all or more than a float holds, metal below 0, a health of 0, a load
// without bullets or with too many to lay on the belt, a metal without meshes or with a child that has none, a
// stage or boss-fight delay too long to wait for.
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Load(const std::string& stage, const std::string& children) {
    testing_support::TestWorld world;
    ember::ContentLoader loader(std::filesystem::temp_directory_path());
    loader.LoadSceneText("scenes/Melt.json", R"({"objects": [
        {"name": "Stage", "components": [{"type": "StageManager", "meltParent": "#metals", )" +
                                                 stage + R"(}]},
        {"id": "metals", "name": "Metals", "children": [)" +
                                                 children + "]}]}");
    return loader.errors();
}

// Leaves the object's closing brace to the caller, so that a case can either close it or first add
// a children list.
std::string Meltable(const std::string& fields, const std::string& type = "Meltable") {
    return R"({"name": "Crate", "components": [{"type": ")" + type + R"(", )" + fields + "}]";
}

TEST(StageContent, BrokenMeltingContentIsRefusedWithTheFieldNamed) {
    const std::string good = R"("maxHealth": 10, "metalAmount": 5, "bulletData": {"bulletCount": 2})";
    struct Case {
        std::string stage;
        std::string children;
        const char* error; // null: loads cleanly
    };
    const Case cases[] = {
        {R"("meltPercentageOfLevel": 0.5)", Meltable(good) + "}", nullptr},
        {R"("meltPercentageOfLevel": 1)", Meltable(good) + "}", nullptr},
        {R"("meltPercentageOfLevel": 0)", Meltable(good) + "}", "Stage:StageManager: meltPercentageOfLevel"},
        {R"("meltPercentageOfLevel": 1.5)", Meltable(good) + "}", "meltPercentageOfLevel"},
        {R"("meltPercentageOfLevel": 0.5, "stageTime": 45.5)", Meltable(good) + "}", nullptr},
        {R"("meltPercentageOfLevel": 0.5, "stageTime": -5)", Meltable(good) + "}", "Stage:StageManager: stageTime: "},
        {R"("meltPercentageOfLevel": 0.5, "stageTime": 1e39)", Meltable(good) + "}", "Stage:StageManager: stageTime: "},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(good) + R"(}, {"name": "Rock"})", "child Rock has no Meltable"},
        {R"("meltPercentageOfLevel": 0.5)", "", "more than 0"},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(R"("maxHealth": 10, "bulletData": {"bulletCount": 2})") + "}",
         "more than 0"},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(R"("metalAmount": 5, "bulletData": {"bulletCount": 2})") + "}",
         "Metals/Crate:Meltable: maxHealth"},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(R"("maxHealth": 10, "metalAmount": 5)") + "}",
         "bulletData.bulletCount"},
        {R"("meltPercentageOfLevel": 0.5)",
         Meltable(R"("maxHealth": 10, "metalAmount": 5, "bulletData": {"bulletCount": 1000})") + "}", nullptr},
        {R"("meltPercentageOfLevel": 0.5)",
         Meltable(R"("maxHealth": 10, "metalAmount": 5, "bulletData": {"bulletCount": 2000000000})") + "}",
         "Metals/Crate:Meltable: bulletData.bulletCount: must be 1 to 1000"},
        {R"("meltPercentageOfLevel": 0.5)",
         Meltable(R"("maxHealth": 10, "metalAmount": -5, "bulletData": {"bulletCount": 2})") + "}, " +
             Meltable(R"("maxHealth": 10, "metalAmount": 50, "bulletData": {"bulletCount": 2})") + "}",
         "Metals/Crate:Meltable: metalAmount: must be at least 0"},
        {R"("meltPercentageOfLevel": 0.5, "stageTime": 3600)", Meltable(good) + "}", nullptr},
        {R"("meltPercentageOfLevel": 0.5, "stageTime": 86400)", Meltable(good) + "}", "stageTime: must be 0 to 3600"},
        {R"("meltPercentageOfLevel": 0.5, "enterBossFightDelay": {"UseConstant": true, "ConstantValue": 1e9})",
         Meltable(good) + "}", "enterBossFightDelay: must be 0 to 60 seconds"},
        {R"("meltPercentageOfLevel": 0.5)",
         Meltable(R"("maxHealth": 10, "metalAmount": 3e38, "bulletData": {"bulletCount": 2})") + "}, " +
             Meltable(R"("maxHealth": 10, "metalAmount": 3e38, "bulletData": {"bulletCount": 2})") + "}",
         "meltParent: must hold children whose metal adds up to more than 0, within a float's range"},
        {R"("meltPercentageOfLevel": 0.5)",
         Meltable(good, "Metal") + R"(, "children": [{"name": "Mesh", "components": [{"type": "MeshRenderer"}]}]})",
         nullptr},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(good, "Metal") + R"(, "children": [{"name": "Bare"}]})",
         "child Bare has no MeshRenderer"},
        {R"("meltPercentageOfLevel": 0.5)", Meltable(good, "Metal") + "}",
         "Metals/Crate:Metal: children: a metal needs at least one child with a MeshRenderer"},
    };
    for (const Case& c : cases) {
        const auto errors = Load(c.stage, c.children);
        if (!c.error) {
            EXPECT_EQ(errors, std::vector<std::string>{}) << c.children;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.stage << " " << c.children;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("scenes/Melt.json"), std::string::npos) << errors[0];
    }
}

// A marker laid out on the canvas travels to where its end stands on the canvas: an end without a RectTransform
// has no such place.
TEST(StageContent, AMarkerOnTheCanvasNeedsItsEndThereToo) {
    for (const auto& [end, error] :
         {std::pair{R"([{"type": "RectTransform"}])", ""},
          std::pair{"[]", "Stage:StageManager: meltedIndicatorMax: must have a RectTransform"}}) {
        const auto errors =
            Load(R"("meltPercentageOfLevel": 0.5, "meltedIndicator": "#marker", "meltedIndicatorMax": "#end")",
                 Meltable(R"("maxHealth": 10, "metalAmount": 5, "bulletData": {"bulletCount": 2})") +
                     R"(, "children": [{"id": "marker", "name": "Marker", "components": [{"type":
                                     "RectTransform"}]}, {"id": "end", "name": "End", "components": )" +
                     end + "}]}");
        if (*error == '\0') {
            EXPECT_EQ(errors, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(error), std::string::npos) << errors[0];
    }
}

} // namespace
