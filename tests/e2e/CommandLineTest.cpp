// The executable as a player or a script runs it.
#include "ember/prefs/Prefs.h"
#include "ember/reflect/TypeRegistry.h"
#include "support/Executable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testing_support::Meltfire;
using testing_support::RunResult;
using testing_support::Shell;
using testing_support::TempDir;

TEST(CommandLine, HeadlessRunSavesProgressInTheDataDir) {
    const auto dir = TempDir("headless");
    // The frame limit ends the run by itself, so no player and no window are needed.
    const RunResult run = Meltfire("--headless --frames 30 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.sqlite3"));
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, ASecondGameOnTheSameSavesSaysSoAndEnds) {
    const auto dir = TempDir("second");
    // A first, ordinary run creates the data folder, which has to exist before the test can open
    // and lock it.
    ASSERT_EQ(Meltfire("--headless --frames 1 --data-dir " + dir.string()).code, 0);
    // The first game holds its data folder's lock for as long as it runs.
    const int first = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(first, 0);
    // The lock is on the folder itself, not on a file in it. LOCK_NB makes the call fail at once
    // rather than wait if someone else holds it.
    ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
    const RunResult second = Meltfire("--headless --frames 30 --data-dir " + dir.string());
    // Closing the descriptor gives up the lock. It has to stay open until the second game has
    // ended, or that game would find the folder free.
    close(first);
    // Exit code 1 tells a folder in use apart from a bad command line, which gives 2.
    EXPECT_EQ(second.code, 1) << second.output;
    EXPECT_NE(second.output.find("another game is using the saved progress in " + dir.string()), std::string::npos)
        << second.output;
    // These words belong to the line a headless run prints at its end, so their absence shows that
    // no frames were played.
    EXPECT_EQ(second.output.find("frames headless"), std::string::npos) << "it must not play: " << second.output;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, HelpListsEveryFlag) {
    const RunResult run = Meltfire("--help");
    EXPECT_EQ(run.code, 0);
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--seed", "--data-dir", "--fps", "--windowed",
                             "--help", "validate", "--content", "--version", "--record", "--replay"})
        EXPECT_NE(run.output.find(flag), std::string::npos) << flag;
}

TEST(CommandLine, BadValuesGetOneLineAndExitCodeTwo) {
    // The values stand before --headless on the command line, so a bare --screenshot or --record
    // is followed by another flag and must not take it for a file name. The quoted empty strings
    // pass through the shell and reach the game as empty arguments.
    for (const char* args :
         {"--frames -3", "--fps 0", "--fps many", "--windowed 540by960", "--windowed 10x10", "--no-such-flag",
          "--seed -1", "--seed many", "--screenshot", "--screenshot /no/such/folder/shot.png",
          "--content /no/such/folder", "--data-dir ''", "--record", "--record /no/such/folder/run.replay",
          "--replay /no/such.replay", "--replay run.replay --seed 4", "--replay run.replay --record again.replay",
          // Empty or not-a-number values that the game once took as no value, or as a value in range.
          "--autoplay nan", "--replay ''", "--windowed ''", "validate ''", "types ''"}) {
        // Bounded: a value taken for none would otherwise play for ever.
        const RunResult run = Shell("timeout 60 " + std::string(MELTFIRE_BINARY) + " " + args + " --headless");
        // When the time runs out, timeout itself ends with 124, so a game that plays on fails here
        // too.
        EXPECT_EQ(run.code, 2) << args << ": " << run.output;
        // Exactly one newline: the message is there, and neither a usage text nor a line from play
        // comes with it.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << args << ": " << run.output;
    }
}

// A run would otherwise play to its end and only then find it cannot keep what it made.
TEST(CommandLine, AnOutputFileThatCannotBeWrittenIsRefusedBeforeAnythingPlays) {
    const auto dir = TempDir("outputs");
    // A folder named like a recording, so that only its kind and not its name can give it away.
    std::filesystem::create_directories(dir / "folder.replay");
    // What stands where a file would go is left as it is: no FIFO, link or device becomes a regular file.
    ASSERT_EQ(::mkfifo((dir / "fifo.replay").c_str(), 0600), 0);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the link to it is made.
    std::ofstream(dir / "target.png") << "not to be overwritten through a link";
    std::filesystem::create_symlink(dir / "target.png", dir / "link.png");
    // A device node needs root; without it that case is left out.
    const bool device = ::mknod((dir / "null.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    struct Case {
        const char* flag;
        std::string file;
        const char* reason;
    };
    // Each case gives the flag, the file and the part of the message that says why. The same kinds
    // of obstacle are tried with both flags where possible, since either one writes a file.
    std::vector<Case> cases = {
        {"--record", (dir / "folder.replay").string(), "is a folder"},
        {"--record", (dir / "missing" / "run.replay").string(), "does not exist"},
        // Nothing can be made in /proc, not even by root.
        {"--record", "/proc/run.replay", "cannot write"},
        {"--screenshot", (dir / "folder.replay").string(), "is a folder"},
        {"--record", (dir / "fifo.replay").string(), "is not a regular file"},
        {"--screenshot", (dir / "link.png").string(), "is a link, not a regular file"},
        {"--record", (dir / "link.png").string(), "is a link, not a regular file"},
    };
    // Added only when the node could be made, and the list of names expected below depends on the
    // same flag.
    if (device) cases.push_back({"--screenshot", (dir / "null.png").string(), "is not a regular file"});
    // All cases share one data folder inside the test's folder, which is why "data" is among the
    // names expected at the end.
    for (const Case& c : cases) {
        const RunResult run =
            Meltfire("--headless --frames 3 --data-dir " + (dir / "data").string() + " " + c.flag + " " + c.file);
        EXPECT_EQ(run.code, 2) << c.file << ": " << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << c.file << ": " << run.output;
        // The message has to name the file as the user typed it, beside the reason.
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("frames headless"), std::string::npos) << "it must not play: " << run.output;
    }
    // A path that can be written must still work after all the refusals, and its file is the only
    // recording that may appear.
    const std::string kept = (dir / "kept.replay").string();
    const RunResult good =
        Meltfire("--headless --frames 3 --data-dir " + (dir / "data").string() + " --record " + kept);
    EXPECT_EQ(good.code, 0) << good.output;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"data",        "fifo.replay", "folder.replay",
                                         "kept.replay", "link.png",    "target.png"};
    // Index 5 is the sorted place of "null.png", after "link.png" and before "target.png".
    if (device) expected.insert(expected.begin() + 5, "null.png");
    EXPECT_EQ(names, expected) << "the check leaves nothing";
    // The names alone would not show a FIFO, link or device replaced by a regular file of the same
    // name, so the kinds are checked too.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.replay"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.png"));
    EXPECT_TRUE(!device || std::filesystem::is_character_file(dir / "null.png"));
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, BrokenContentStopsTheGameWithTheLocatedLine) {
    // Each case breaks a copy of the shipped content through a plain function that gets the path
    // of the game's scene. The line is the text that both the run and validate must print.
    struct Case {
        const char* name;
        void (*breakTree)(const std::filesystem::path& scene);
        const char* line;
    };
    const Case cases[] = {
        {"missing-level",
         [](const std::filesystem::path& scene) {
             std::ifstream in(scene);
             std::stringstream text;
             text << in.rdbuf();
             std::string json = text.str();
             // Level3 is the third entry of the catalogue and so allLevels[2] in the message,
             // which counts from 0.
             const size_t at = json.find("levels/Level3");
             ASSERT_NE(at, std::string::npos);
             // 13 is the length of "levels/Level3". The new name has one more character, which
             // replace allows.
             json.replace(at, 13, "levels/Level99");
             // The file is closed before the same path is opened again for writing, which empties
             // it.
             in.close();
             std::ofstream(scene) << json;
         },
         "scenes/Game.json: LevelManager:LevelManager: allLevels[2]: missing file levels/Level99.json"},
        {"missing-scene", [](const std::filesystem::path& scene) { std::filesystem::remove(scene); },
         "scenes/Game.json: missing file"},
        // No code of the game loads it, yet it is part of the tree the run plays.
        {"broken-resource",
         [](const std::filesystem::path& scene) {
             // Two steps up from scenes/Game.json lead to the root of the content tree.
             std::ofstream(scene.parent_path().parent_path() / "resources" / "SceneSettings.json")
                 << R"({"type": "SceneSettings", "splashScene": 3})";
         },
         "resources/SceneSettings.json: SceneSettings: splashScene: expected an object of SceneReference fields, got "
         "a number"},
    };
    for (const Case& c : cases) {
        const auto content = TempDir(std::string("content-") + c.name);
        const auto data = TempDir(std::string("data-") + c.name);
        // The damage is done to a copy, so the source tree stays whole and each case starts
        // without the faults of the others.
        std::filesystem::copy(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        c.breakTree(content / "scenes" / "Game.json");
        const RunResult run =
            Meltfire("--headless --frames 5 --content " + content.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << ": " << run.output;
        // The same line is expected from validate, so a designer can find the problem without
        // starting the game.
        const RunResult validate = Meltfire("validate " + content.string());
        EXPECT_EQ(validate.code, 2) << c.name << ": " << validate.output;
        EXPECT_NE(validate.output.find(c.line), std::string::npos) << c.name << ": " << validate.output;
        std::filesystem::remove_all(content);
        std::filesystem::remove_all(data);
    }
}

namespace {

using Json = nlohmann::json;

// Rewrites one file of a content tree through `change`.
void EditJson(const std::filesystem::path& file, const std::function<void(Json&)>& change) {
    // The stream for reading is gone by the end of this statement, before the file is opened for
    // writing below. A file that is missing or no JSON makes parse throw, which fails the test.
    Json json = Json::parse(std::ifstream(file));
    change(json);
    // The keys come out in sorted order and with an indent of one, so the text differs from the
    // source file even where the change touched nothing.
    std::ofstream(file) << json.dump(1);
}

// Every object of a file, depth first, for a change to find its target.
void EachObject(Json& json, const std::function<void(Json&)>& visit) {
    // The object is visited before its children, so the walk goes on through whatever the visit
    // left there. Numbers, strings and other plain values end it.
    if (json.is_object()) visit(json);
    if (json.is_object() || json.is_array())
        for (Json& inner : json) EachObject(inner, visit);
}

// Takes out every component of the given type and keeps the others in order. The object must have
// a components list whose entries all name a type. A type not in the list changes nothing, and the
// tree then stays valid.
void DropComponent(Json& object, const char* type) {
    Json& components = object["components"];
    components.erase(
        std::remove_if(components.begin(), components.end(), [&](const Json& c) { return c["type"] == type; }),
        components.end());
}

} // namespace

// Content that used to validate and then crash the game, hang it or let it misplay: validate refuses each with its
// line, and so does a run of the built-in player, before it plays a frame.
TEST(CommandLine, ContentThatWouldCrashHangOrMisplayIsRefusedBeforeItPlays) {
    namespace fs = std::filesystem;
    // Names one file of the tree, the edit made to it and the text expected in the output. The
    // text is searched for, so it may be just a part of the line, as for the values that stand in
    // several places of a prefab.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(Json&)> change;
        const char* line;
    };
    // Returns an edit that strips a component from each object with the given id, at whatever
    // depth it lies. The id and type are captured by value, because the edit runs after this call
    // has returned.
    const auto withoutComponent = [](const char* id, const char* type) {
        return [id, type](Json& json) {
            EachObject(json, [&](Json& object) {
                if (object.value("id", "") == id) DropComponent(object, type);
            });
        };
    };
    // For a prefab's outermost object, which is reached through the file's "root" key and needs no
    // id.
    const auto withoutRootComponent = [](const char* type) {
        return [type](Json& json) { DropComponent(json["root"], type); };
    };
    // Sets the field on each object that already has it, at any depth, and adds it nowhere else. A
    // misspelt field would therefore change nothing, and the case would fail for want of a
    // refusal.
    const auto setEverywhere = [](const char* field, Json value) {
        return [field, value](Json& json) {
            EachObject(json, [&](Json& object) {
                if (object.contains(field)) object[field] = value;
            });
        };
    };
    const Case cases[] = {
        {"crosshair", "prefabs/bossfight/Minigun.json", withoutComponent("crossHair", "RectTransform"),
         "prefabs/bossfight/Minigun.json: Minigun/Gun:ShootManager: crossHair: \"Crosshair\" has no RectTransform"},
        {"machine", "prefabs/stage/Machine.json", withoutComponent("machine", "GameEventListenerParam"),
         "prefabs/stage/Machine.json: Machine:Player: needs a GameEventListenerParam beside it on its object"},
        {"empty-level", "levels/Level1.json",
         [](Json& json) {
             // The level file stays valid JSON with a root, yet the root is empty. The problem is
             // expected at the catalogue entry in the scene that refers to the level.
             json = {{"root", Json::object()}};
         },
         "scenes/Game.json: LevelManager:LevelManager: allLevels[0]: "},
        {"empty-scene", "scenes/Game.json",
         [](Json& json) {
             // An empty list is well formed, so only a rule about the game's own scene can refuse
             // it.
             json = {{"objects", Json::array()}};
         },
         "scenes/Game.json: objects: the game's scene holds nothing to show or play"},
        {"bullets", "prefabs/stage/Crate.json", setEverywhere("bulletCount", 2000000000),
         "bulletData.bulletCount: must be 1 to 1000"},
        {"pool-step", "prefabs/stage/Pools.json", setEverywhere("expandAmount", 0),
         "prefabs/stage/Pools.json: Pools:ObjectPooling: objectsToPool[0].expandAmount: must be 1 to 1000"},
        {"fast-machine", "assets/stage/MachineDrive.json", setEverywhere("forwardSpeed", 1e30),
         "assets/stage/MachineDrive.json: MachineDrive: forwardSpeed: must be above 0 and at most 20"},
        {"backward-machine", "assets/stage/MachineDrive.json", setEverywhere("forwardSpeed", -4),
         "assets/stage/MachineDrive.json: MachineDrive: forwardSpeed: must be above 0 and at most 20"},
        {"paying-price", "assets/upgrades/StageTime.json", setEverywhere("pricePerLevel", -40),
         "assets/upgrades/StageTime.json: StageTime: pricePerLevel: must be a finite price of at least 0"},
        {"paying-coefficient", "assets/upgrades/FireDamage.json", setEverywhere("coefficient", -1.5),
         "assets/upgrades/FireDamage.json: FireDamage: coefficient: must be a finite number of at least 0"},
        {"healing-metal", "prefabs/stage/Crate.json", setEverywhere("metalAmount", -5),
         "metalAmount: must be at least 0"},
        {"untappable-button", "prefabs/bossfight/NextButton.json", withoutComponent("next", "RectTransform"),
         "prefabs/bossfight/NextButton.json: Next Button:Button: needs a RectTransform beside it on its object"},
        {"no-main-camera", "scenes/Game.json", withoutComponent("camera", "Camera"),
         "scenes/Game.json: Settings Menu:Settings: the scene has no main camera"},
        {"deaf-camera", "scenes/Game.json", withoutComponent("camera", "AudioListener"),
         "scenes/Game.json: Settings Menu:Settings: the main camera \"Main Camera\" has no AudioListener"},
        {"no-camera-manager", "prefabs/stage/Cameras.json", withoutRootComponent("CameraManager"),
         ":StageManager: needs the game's scene to hold a CameraManager, and it holds none"},
    };
    // Each case gets a fresh copy of the content, so one edit cannot hide or cause the message of
    // another.
    for (const Case& c : cases) {
        const auto content = TempDir(std::string("refused-") + c.name);
        const auto data = TempDir(std::string("refused-data-") + c.name);
        fs::copy(fs::path(MELTFIRE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        EditJson(content / c.file, c.change);
        const RunResult validate = Meltfire("validate " + content.string());
        EXPECT_EQ(validate.code, 2) << c.name << ": " << validate.output;
        EXPECT_NE(validate.output.find(c.line), std::string::npos) << c.name << ": " << validate.output;
        // A full run by the built-in player, since some of these trees would show their trouble
        // only during play. The time limit turns a hang into exit code 124, which fails the check
        // for 2.
        const RunResult run =
            Shell("timeout 60 " + std::string(MELTFIRE_BINARY) + " --headless --autoplay --levels 1 " + "--content " +
                  content.string() + " --data-dir " + data.string());
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.output;
        EXPECT_NE(run.output.find(c.line), std::string::npos) << c.name << ": " << run.output;
        // The report of a level begins with these words, so finding them would mean that the level
        // was played after all.
        EXPECT_EQ(run.output.find("level 1:"), std::string::npos) << c.name << ": nothing may play\n" << run.output;
        fs::remove_all(content);
        fs::remove_all(data);
    }
}

// A joystick without a rectangle of its own reads the whole screen, and the built-in player holds it there.
TEST(CommandLine, TheBuiltInPlayerDrivesAJoystickThatSpansTheScreen) {
    namespace fs = std::filesystem;
    const auto content = TempDir("screen-stick");
    const auto data = TempDir("screen-stick-data");
    fs::copy(fs::path(MELTFIRE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    // Only the rectangle goes; the joystick component itself stays. The edit goes by the object's
    // id, so the rest of the controls keep theirs.
    EditJson(content / "prefabs/stage/MeltingControls.json", [](Json& json) {
        EachObject(json, [](Json& object) {
            if (object.value("id", "") == "joystick") DropComponent(object, "RectTransform");
        });
    });
    // Unlike a button, which is refused without a RectTransform, a joystick without one is valid
    // content.
    ASSERT_EQ(Meltfire("validate " + content.string()).code, 0);
    const RunResult run = Shell("timeout 60 " + std::string(MELTFIRE_BINARY) + " --headless --autoplay --levels 1 " +
                                "--content " + content.string() + " --data-dir " + data.string());
    EXPECT_EQ(run.code, 0) << run.output;
    // Only the report line is asked for, not a win: the level has to be played to its end,
    // whichever way it goes.
    EXPECT_NE(run.output.find("level 1: "), std::string::npos) << run.output;
    fs::remove_all(content);
    fs::remove_all(data);
}

// A game scene that builds no level, or has none started, leaves the built-in player nothing to play: it says so
// rather than wait for ever. Drawn for a picture, such a scene is fine.
TEST(CommandLine, TheBuiltInPlayerRefusesAGameSceneWithoutLevels) {
    const auto content = TempDir("no-levels");
    const auto data = TempDir("no-levels-data");
    // The smallest tree that validates: empty project settings and a game scene with one object
    // that has no components. With no object at all the scene would be refused.
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "ProjectSettings.json") << "{}";
    std::ofstream(content / "scenes" / "Game.json") << R"({"objects": [{"name": "Sun"}]})";
    EXPECT_EQ(Meltfire("validate " + content.string()).code, 0);
    // The same tree without the built-in player runs its three frames and ends well, so the
    // refusal below is about the player and not the content.
    const RunResult frames =
        Meltfire("--headless --frames 3 --content " + content.string() + " --data-dir " + data.string());
    EXPECT_EQ(frames.code, 0) << frames.output;
    const RunResult run = Shell("timeout 60 " + std::string(MELTFIRE_BINARY) + " --headless --autoplay --levels 1 " +
                                "--content " + content.string() + " --data-dir " + data.string());
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("the built-in player needs a LevelManager and a GameManager"), std::string::npos)
        << run.output;
    std::filesystem::remove_all(content);
    std::filesystem::remove_all(data);
}

TEST(CommandLine, BalanceAndUpgradeLevelsOutliveTheGameProcess) {
    const auto dir = TempDir("economy");
    const auto store = dir / "prefs.sqlite3";
    // The test writes the store itself, before any game has run, so the values can only have come
    // from here.
    ember::Prefs::Open(store);
    ember::Prefs::SetFloat("Player Currency", 187.5f);
    ember::Prefs::SetInt("FireDamage", 2);
    ember::Prefs::Close();
    // Two runs, because the second reads what the first one wrote back. A value altered while
    // loading or saving would show in the end.
    for (int run = 0; run < 2; ++run) {
        const RunResult result = Meltfire("--headless --frames 30 --data-dir " + dir.string());
        ASSERT_EQ(result.code, 0) << result.output;
    }
    ember::Prefs::Open(store);
    // Compared exactly: 187.5 has an exact float value, so a trip through the store has no
    // rounding to excuse.
    EXPECT_EQ(ember::Prefs::GetFloat("Player Currency"), 187.5f);
    // The fallback of -1 tells a key that is missing from an upgrade stored at level 0.
    EXPECT_EQ(ember::Prefs::GetInt("FireDamage", -1), 2);
    // The test did not write this key, so the 0 has to come from the game.
    EXPECT_EQ(ember::Prefs::GetInt("MachineLevel", -1), 0) << "the panel stored the level it loaded";
    ember::Prefs::Close();
    std::filesystem::remove_all(dir);
}

// The level is read afresh wherever the game needs it; a bad one is still one problem to tell of.
TEST(CommandLine, ABadSavedLevelIsWarnedOfOnceARun) {
    const auto dir = TempDir("bad-level");
    const auto store = dir / "prefs.sqlite3";
    // The value is pasted into the SQL statement as it stands, so the quotes around a text belong
    // to it.
    struct Case {
        const char* value; // as SQL writes it
        const char* warning;
    };
    // A text, a fraction, a number too large for a 32-bit int, and a whole number below the first
    // level. The last is the right type and so gets a warning of its own.
    for (const Case c :
         {Case{"'three'", "The saved level is not a whole number"},
          Case{"2.5", "The saved level is not a whole number"},
          Case{"9999999999", "The saved level is not a whole number"}, Case{"-4", "The saved level -4 is below 1"}}) {
        ember::Prefs::Open(store);
        // Puts a row for the level in place first. An UPDATE that matches no row succeeds without
        // changing anything, and the bad value would never reach the game.
        ember::Prefs::SetInt("Level", 1);
        ember::Prefs::Close();
        // SQLite is used directly because SetInt can store nothing but whole numbers. Prefs is
        // closed by then, so the two do not hold the store together.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        const std::string sql = std::string("UPDATE prefs SET value = ") + c.value + " WHERE key = 'Level'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        const RunResult run = Meltfire("--headless --frames 3 --data-dir " + dir.string());
        EXPECT_EQ(run.code, 0) << run.output;
        const size_t first = run.output.find(c.warning);
        EXPECT_NE(first, std::string::npos) << c.value << ": " << run.output;
        // The search goes on one character past the first warning, so a second one of any kind
        // fails the test, not just a repeat of this one.
        EXPECT_EQ(run.output.find("[Warning]", run.output.find("[Warning]") + 1), std::string::npos)
            << c.value << ": " << run.output;
        // The run carries on with level 1 in place of the bad value.
        EXPECT_NE(run.output.find("), saved level 1\n"), std::string::npos) << c.value << ": " << run.output;
    }
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, LevelStartsThereAndTheSavedLevelStaysUntilAWin) {
    const auto dir = TempDir("level");
    // Starts with a space, so it can follow a --level flag or stand alone.
    const std::string data = " --headless --frames 5 --data-dir " + dir.string();
    const RunResult preview = Meltfire("--level 3" + data);
    EXPECT_EQ(preview.code, 0) << preview.output;
    // Both levels are named: the one being played and the saved one, which a start at level 3
    // leaves at 1.
    EXPECT_NE(preview.output.find("at level 3, saved level 1\n"), std::string::npos) << preview.output;
    // Without --level the next run goes by the store, so a preview that had saved its level would
    // show up here.
    const RunResult after = Meltfire(data);
    EXPECT_NE(after.output.find("), saved level 1\n"), std::string::npos) << after.output;
    for (const char* bad : {"--level 0", "--level -2", "--level three"})
        EXPECT_EQ(Meltfire(std::string(bad) + data).code, 2) << bad;
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, AnUnwritableDataDirWarnsAtStartAndTheEndLineSaysNothingWasSaved) {
    const auto blocker = TempDir("blocker");
    // A file now stands at the path that would have to be a folder. Nothing can be created below a
    // file, not even by root, whom missing permissions would not stop.
    std::ofstream(blocker) << "a file where the data folder's parent should be";
    const RunResult run = Meltfire("--headless --frames 3 --data-dir " + (blocker / "data").string());
    // Saves that cannot be kept are no reason to stop: the game warns, plays its frames and ends
    // with 0.
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("preferences are kept in memory"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 1, progress not saved\n"), std::string::npos) << run.output;
    // The end line must not name a saved level when nothing was stored.
    EXPECT_EQ(run.output.find("saved level"), std::string::npos) << run.output;
    std::filesystem::remove(blocker);
}

TEST(CommandLine, ADisplayThatCannotBeOpenedIsNamedBeforeTheHeadlessRun) {
    struct Case {
        const char* environment;
        const char* reason;
    };
    // The first case removes both variables, so no display is named at all. The second names an
    // X11 display that is not there, and the reason then starts with the driver's name.
    for (const Case c : {Case{"env -u DISPLAY -u WAYLAND_DISPLAY", "no display is named"},
                         Case{"env -u WAYLAND_DISPLAY DISPLAY=/nonexistent:7", "x11: "}}) {
        const auto dir = TempDir("display");
        // SDL's video start leaves a D-Bus buffer behind, which LeakSanitizer would count against the game.
        const auto [code, output] = Shell(std::string(c.environment) + " ASAN_OPTIONS=detect_leaks=0 " +
                                          MELTFIRE_BINARY + " --frames 2 --data-dir " + dir.string());
        // A missing display is not an error for the run: it says so and plays the same number of
        // frames without a window.
        EXPECT_EQ(code, 0) << output;
        const size_t said = output.find(std::string("cannot open a window: ") + c.reason);
        EXPECT_NE(said, std::string::npos) << output;
        // Searching from just after the first find shows whether the message comes a second time.
        EXPECT_EQ(output.find("cannot open a window", said + 1), std::string::npos) << "said once: " << output;
        EXPECT_NE(output.find("playing headless"), std::string::npos) << output;
        EXPECT_NE(output.find("meltfire: 2 frames headless"), std::string::npos) << output;
        std::filesystem::remove_all(dir);
    }
}

TEST(CommandLine, TypesPrintsTheRegistryEntryOfAType) {
    const RunResult one = Meltfire("types LevelManager");
    EXPECT_EQ(one.code, 0) << one.output;
    // Whole lines are compared with their spacing and line ends, so a change to the column layout,
    // a default or a field's description has to be made here as well. Neighbouring string pieces
    // join into one line; only \n ends it.
    for (const char* line :
         {"LevelManager: component (Behaviour > Component > Object)\n",
          "  tutorialLevels  int  default 0  how many levels at the catalogue's front are played once only; later "
          "levels loop over the rest\n",
          "  allLevels       list of reference to GameObject  default []  the level catalogue: the level prefabs in "
          "the "
          "order the game plays them\n",
          "rules:\n  allLevels must hold at least one level\n"})
        EXPECT_NE(one.output.find(line), std::string::npos) << line << "\n" << one.output;
    // The entry lists what content can set, so a field that exists only while the game runs must
    // not appear.
    EXPECT_EQ(one.output.find("ActiveLevel"), std::string::npos) << "run-time state is not authored";

    const RunResult all = Meltfire("types");
    EXPECT_NE(all.output.find("  LevelManager (base Behaviour)\n"), std::string::npos) << all.output;
    EXPECT_NE(all.output.find("data assets:\n"), std::string::npos) << all.output;

    // Type names are case-sensitive: one small letter makes this an unknown type. The whole output
    // is compared, so nothing may be printed beside the one line.
    const RunResult unknown = Meltfire("types Levelmanager");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.output, "meltfire: unknown type \"Levelmanager\" (meltfire types lists them all)\n");
}

// A designer reads what a field does where it is set: every authored field of every type the game ships, its
// bases' included, says so in the registry that `meltfire types` and the editor show.
TEST(CommandLine, EveryAuthoredFieldOfTheShippedTypesSaysWhatItDoes) {
    // The names come from the game's own list, while the fields are looked up in the registry of
    // the test's process. A type the game ships but the test does not know fails the lookup below.
    const RunResult all = Meltfire("types");
    ASSERT_EQ(all.code, 0) << all.output;
    // An object's own keys and its placement are no component content adds, but the editor shows them too.
    std::vector<std::string> names = {"GameObject", "Transform"};
    std::istringstream lines(all.output);
    // Type lines are indented by two spaces and headings are not. From "  LevelManager (base
    // Behaviour)" the name runs from position 2 up to the next space at 14, which gives its 12
    // characters.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("  ")) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    ASSERT_GT(names.size(), 1u) << all.output;
    // Collected rather than checked one by one, so a single run names each field that still lacks
    // its explanation.
    std::set<std::string> unexplained;
    for (const std::string& name : names) {
        const ember::TypeInfo* type = ember::TypeRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        // AllFields includes those of the base types, so an unexplained base field is listed under
        // each type that inherits it.
        for (const ember::FieldInfo* field : type->AllFields())
            if (field->editor && field->meaning.empty()) unexplained.insert(name + "." + field->name);
    }
    EXPECT_EQ(unexplained, std::set<std::string>{});
}

TEST(CommandLine, VersionIsTheOneInTheGameIdentity) {
    // The expected text is built from the content file, so a new version or build number there
    // needs no change here.
    std::ifstream in(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content" / "resources" / "GameConfigs.json");
    const auto identity = nlohmann::json::parse(in);
    const RunResult run = Meltfire("--version");
    EXPECT_EQ(run.output, "meltfire " + identity["version"].get<std::string>() + " (build " +
                              std::to_string(identity["buildNo"].get<int>()) + ")\n");
}

TEST(CommandLine, ValidateNamesAMissingFolderAndABrokenFileOnce) {
    const RunResult missing = Meltfire("validate /no/such/folder");
    EXPECT_EQ(missing.code, 2);
    // The whole output is compared, so the missing folder is reported once and nothing follows.
    EXPECT_EQ(missing.output, "meltfire: no such folder: /no/such/folder\n");

    const auto content = TempDir("syntax");
    std::filesystem::copy(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content", content,
                          std::filesystem::copy_options::recursive);
    // The second comma is the 30th character of the only line, which is the 1:30 expected below.
    std::ofstream(content / "levels" / "Level1.json") << "{ \"root\": { \"name\": \"Level1\",, } }";
    const RunResult broken = Meltfire("validate " + content.string());
    EXPECT_EQ(broken.code, 2);
    // The words after the position are the JSON library's own, so a new release of it may call for
    // a new text here.
    const std::string syntax = "levels/Level1.json:1:30: syntax error while parsing object key - unexpected ','; "
                               "expected string literal\n";
    const size_t first = broken.output.find(syntax);
    ASSERT_NE(first, std::string::npos) << broken.output;
    EXPECT_EQ(broken.output.find(syntax, first + 1), std::string::npos)
        << "the level is read as a file of the tree and again as the catalogue's entry, and reported once\n"
        << broken.output;
    std::filesystem::remove_all(content);
}

TEST(CommandLine, ScriptsPlayTakesPathsFromWhereTheUserStands) {
    const auto here = TempDir("play");
    std::filesystem::create_directories(here);
    // The build tree this test belongs to, so the script builds nothing new.
    const auto build = std::filesystem::path(MELTFIRE_BINARY).parent_path().parent_path();
    // The data folder is given as the bare name "saves" and the shell stands in the test's folder,
    // so the script has to resolve the name from there.
    const auto [code, output] = Shell("cd " + here.string() + " && MELTFIRE_BUILD_DIR=" + build.string() + " " +
                                      MELTFIRE_SOURCE_DIR + "/scripts/play --headless --frames 2 --data-dir saves");
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(std::filesystem::exists(here / "saves" / "prefs.sqlite3")) << output;
    // The other half of the check: a script that took the path from the project's root would have
    // left the folder there.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "saves")) << output;
    std::filesystem::remove_all(here);
}
