// A level laid out so that the game plays it wrongly is pointed at by `validate`, which still passes it: a barrel
// in the fire at the machine's start, a barrel beside the arena, an enemy out of the boss-fight camera's picture,
// and a level file the catalogue leaves out. Each warning names the object as its file writes it.
#include "ember/content/ContentLoader.h"
#include "support/ContentFolder.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a small content folder, runs the validator on it and compares two results: the returned
// errors, which must stay empty, and the warnings collected through the pointer. This scene and
// the level below are the well-formed base. The first test moves one object of the level per case,
// and the second adds a level file that the scene's `allLevels` does not name.
const std::string kScene = R"({"objects": [
  {"id": "machine", "name": "Machine", "children": [
    {"name": "Fire", "transform": {"localPosition": [0, 0.8, 1]},
     "components": [{"type": "ParticleSystem", "startSpeed": 8, "startLifetime": 0.5, "coneAngle": 10,
                     "collision": true},
                    {"type": "FireParticle"}]}]},
  {"id": "gameCam", "name": "Game Cam", "transform": {"localPosition": [0, 9, -8], "localRotation": [38, 0, 0]},
   "components": [{"type": "VirtualCamera"}]},
  {"id": "bossCam", "name": "Boss Cam", "transform": {"localPosition": [0, 4, -14], "localRotation": [12, 0, 0]},
   "components": [{"type": "VirtualCamera"}]},
  {"name": "Cameras", "components": [{"type": "CameraManager", "cameras": [
    {"key": "Game_Cam", "value": "#gameCam"}, {"key": "Boss_Fight", "value": "#bossCam"}]}]},
  {"id": "holder", "name": "LevelHolder"},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "allLevels": [{"asset": "levels/Level1"}],
                                           "levelHolder": "#holder"}]}
]})";

// Taking the floor's collider as a unit box, its scale of 12 by 20 around z 8 covers x -6 to 6 and
// z -2 to 18. The barrel at (3, 1, 8) and the enemy at z 16 both stand on it, so the unedited
// level gives no warning.
const std::string kLevel = R"({"root": {"name": "Level1",
 "components": [{"type": "StageManager", "meltPercentageOfLevel": 0.5, "meltParent": "#meltables"}], "children": [
  {"name": "Floor", "transform": {"localPosition": [0, -0.25, 8], "localScale": [12, 0.5, 20]},
   "components": [{"type": "BoxCollider"}]},
  {"id": "meltables", "name": "Meltables", "children": [
    {"id": "barrel", "name": "Barrel", "transform": {"localPosition": [3, 1, 8]},
     "components": [{"type": "CapsuleCollider"}, {"type": "Meltable", "maxHealth": 5, "metalAmount": 10,
                                                        "bulletData": {"bulletCount": 2}}]}]},
  {"name": "Wave", "components": [{"type": "EnemyManager"}], "children": [
    {"name": "Enemy 1", "transform": {"localPosition": [0, 0, 16]},
     "components": [{"type": "BoxCollider", "center": [0, 1, 0]}, {"type": "Animator"}, {"type": "MeshRenderer"},
                    {"type": "Enemy", "runTriggers": ["run"], "dieTriggers": ["die"]}]}]}
]}})";

// One edit of the level and the single warning it must cause. An empty `from` leaves the level as
// it is, and an empty `warning` expects none at all.
struct Case {
    const char* what;
    std::string from; // in the level
    std::string to;
    std::string warning;
};

TEST(LevelLayoutChecks, WarnAboutALevelTheGamePlaysWrongly) {
    const testing_support::FreshProcess process;
    // The fire leaves from z 1 at speed 8 for 0.5 seconds, so it reaches 4 units, to about z 5: a
    // barrel at z 3 is in it, one at z 8 is not. An x of 9 lies past the floor's edge at 6. Seen
    // from the boss camera at z -14, an enemy at x 30 is about 45 degrees to the side, and one at
    // z -20 is behind it.
    const Case cases[] = {
        {"a level laid out well", "", "", ""},
        {"a barrel in the fire at the start", "[3, 1, 8]", "[0, 1, 3]",
         "levels/Level1.json: Level1/Meltables/Barrel: stands in the machine's fire (Fire) where the machine starts, "
         "so it melts before the level starts"},
        {"a barrel beside the arena", "[3, 1, 8]", "[9, 1, 8]",
         "levels/Level1.json: Level1/Meltables/Barrel: stands outside the arena floor, where the machine cannot "
         "reach it"},
        {"an enemy far to the side", "[0, 0, 16]", "[30, 0, 16]",
         "levels/Level1.json: Level1/Wave/Enemy 1: stands outside the boss-fight camera's view (Boss Cam), so the "
         "player can neither see nor shoot it when the fight begins"},
        {"an enemy behind the camera", "[0, 0, 16]", "[0, 0, -20]",
         "levels/Level1.json: Level1/Wave/Enemy 1: stands outside the boss-fight camera's view (Boss Cam), so the "
         "player can neither see nor shoot it when the fight begins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::ContentFolder tree("layout");
        tree.Write("ProjectSettings.json", "{}");
        tree.Write("scenes/Game.json", kScene);
        // The edit goes into a copy, so each case starts from the base level and not from the last
        // case's move.
        std::string level = kLevel;
        // The text to replace must occur in the level: if `find` misses, `replace` throws
        // out_of_range and the test fails instead of checking an unchanged level. Just the first
        // match is replaced, so the text should be unique.
        if (!c.from.empty()) level.replace(level.find(c.from), c.from.size(), c.to);
        tree.Write("levels/Level1.json", level);
        std::vector<std::string> warnings;
        EXPECT_EQ(ember::ContentLoader::Validate(tree.root(), &warnings), std::vector<std::string>{});
        // Comparing the whole list also rejects extra warnings: the enemy at x 30 is off the floor
        // as well, yet the camera warning is the one expected.
        EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

TEST(LevelLayoutChecks, WarnAboutALevelFileTheCatalogueLeavesOut) {
    const testing_support::FreshProcess process;
    testing_support::ContentFolder tree("catalogue");
    tree.Write("ProjectSettings.json", "{}");
    tree.Write("scenes/Game.json", kScene);
    tree.Write("levels/Level1.json", kLevel);
    // Both files hold the same text, down to the root's name, so the listing in the catalogue is
    // all that tells them apart.
    tree.Write("levels/Level2.json", kLevel);
    std::vector<std::string> warnings;
    EXPECT_EQ(ember::ContentLoader::Validate(tree.root(), &warnings), std::vector<std::string>{});
    // The layout of both levels is good, so this is the one warning. It names the file, the list
    // that lacks it and the entry to add.
    EXPECT_EQ(warnings, std::vector<std::string>{
                            "levels/Level2.json: the level catalogue does not list it (scenes/Game.json: "
                            "LevelManager:LevelManager: allLevels), so the game never plays it; add {\"asset\": "
                            "\"levels/Level2\"} there"});
}

} // namespace
