/*
 * Loads JSON content into a test world and checks the objects, references and error lines that
 * come out. The input is a sound fixture tree, a broken one, scene text edited in memory and a
 * temporary folder with unusual files. A loader gathers its errors as text lines instead of
 * stopping the test, so most checks compare whole lists, while a scene loaded through the scene
 * manager throws them as one exception. Project settings and registered scenes are reached through
 * static calls, so a test that depends on them sets them up before it loads a scene.
 */
#include "ContentProbes.h"

#include "ember/content/ContentLoadError.h"
#include "ember/content/ContentLoader.h"
#include "ember/content/ProjectSettings.h"
#include "ember/content/Resources.h"
#include "ember/content/TypeReference.h"
#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/physics/LayerMask.h"
#include "ember/reflect/ContentFile.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace ember;
using content_test::ProbeCrate;
using content_test::ProbeRelay;
using content_test::ProbeSetting;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/ember/content/fixtures";

// Only root objects are searched, so a child such as Hand is not found here. The first match wins,
// and no match gives null.
GameObject* FindRoot(const World& world, const std::string& name) {
    for (GameObject* go : world.RootObjects())
        if (go->name() == name) return go;
    return nullptr;
}

class ContentLoaderTest : public ::testing::Test {
protected:
    // The ASSERT macros need a function that returns void, so the objects found are handed to the
    // tests through the members.
    void LoadSample() {
        // The settings go first so that the fixed step and the project's tag and layer names are
        // in place when the scene is built.
        ContentLoader::LoadProjectSettings(kFixtures / "good");
        ContentLoader loader(kFixtures / "good");
        loader.LoadScene("scenes/Sample.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        player = FindRoot(world, "Player");
        first = FindRoot(world, "First Crate");
        relay = FindRoot(world, "Relay");
        ASSERT_TRUE(player && first && relay);
    }

    testing_support::TestWorld world;
    // These stay null in tests that do not call LoadSample, and they do not own the objects they
    // point to.
    GameObject* player = nullptr;
    GameObject* first = nullptr;
    GameObject* relay = nullptr;
};

TEST_F(ContentLoaderTest, SceneBuildsObjectsComponentsAndReferences) {
    LoadSample();
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.025f);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->transform().position(), Vector3(1, 2, 3));
    EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3f);
    EXPECT_EQ(player->transform().GetChild(0).gameObject().name(), "Hand");

    auto* hero = player->GetComponent<ProbeCrate>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->count, 1);
    EXPECT_EQ(hero->label, "hero");
    EXPECT_EQ(hero->buddy.Get(), first->GetComponent<ProbeCrate>());
    EXPECT_EQ(hero->anchor.Get(), first->transform().Find("Lid"));
    // Awake has run exactly once by the time LoadScene returns, with no world step in between.
    EXPECT_EQ(hero->awakes, 1);

    // The prefab instance: template values, then the instance's overrides.
    auto* crate = first->GetComponent<ProbeCrate>();
    EXPECT_EQ(first->tag(), "Crate");
    EXPECT_EQ(first->layer(), 8);
    EXPECT_EQ(crate->count, 2);
    EXPECT_EQ(crate->label, "overridden");
    EXPECT_EQ(crate->anchor.Get(), first->transform().Find("Lid"));
    EXPECT_FALSE(first->transform().Find("Lid")->gameObject().activeSelf());
    ASSERT_NE(crate->setting.Get(), nullptr);
    EXPECT_EQ(crate->setting->name(), "Fast");
    EXPECT_FLOAT_EQ(crate->setting->value, 2.5f);
    // The scene copy and the template point to the very same setting object, so a change to it
    // would show in both.
    EXPECT_EQ(crate->setting.Get(), hero->spawn->GetComponent<ProbeCrate>()->setting.Get()) << "one asset per path";

    // Nested prefabs, with an override that points at a sibling instance.
    GameObject* stack = FindRoot(world, "Stack");
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->transform().childCount(), 2);
    auto* bottom = stack->transform().GetChild(0).gameObject().GetComponent<ProbeCrate>();
    auto* top = stack->transform().GetChild(1).gameObject().GetComponent<ProbeCrate>();
    // Bottom has the same count as First Crate, and the override to 5 reaches only its sibling.
    EXPECT_EQ(bottom->count, 2);
    EXPECT_EQ(top->count, 5);
    EXPECT_EQ(top->buddy.Get(), bottom);
    EXPECT_EQ(top->transform().localPosition(), Vector3(0, 2, 0));

    // Templates never run; every scene copy did.
    EXPECT_EQ(hero->spawn->GetComponent<ProbeCrate>()->awakes, 0);
    EXPECT_FALSE(hero->spawn->activeInHierarchy());
    // The four are Player, First Crate and the two crates in Stack. The template that spawn points
    // to also holds a ProbeCrate but is not counted.
    EXPECT_EQ(FindObjectsOfType<ProbeCrate>().size(), 4u);
}

TEST_F(ContentLoaderTest, ResponsesCallWiredMethodsAndPassTheSceneObjectOn) {
    LoadSample();
    auto* hero = player->GetComponent<ProbeCrate>();
    int runtimeCalls = 0;
    // The id lets this one listener be removed later while the responses wired in the content
    // stay: the second hit still raises the score to 20, but runtimeCalls stays at 1.
    const int id = hero->onHit.AddListener([&] { ++runtimeCalls; });
    hero->Hit();
    EXPECT_EQ(hero->score, 10);
    EXPECT_EQ(hero->taken.Get(), relay) << "the relay hands its own object on";
    EXPECT_EQ(runtimeCalls, 1);
    hero->onHit.RemoveListener(id);
    hero->Hit();
    EXPECT_EQ(hero->score, 20);
    EXPECT_EQ(runtimeCalls, 1);
}

TEST_F(ContentLoaderTest, ClonesBehaveLikeTheLoadedObjects) {
    LoadSample();
    // The originals have lived through a frame before they are cloned, so the copies are taken
    // from running objects and not from freshly loaded ones.
    world.Step(1.0 / 60);
    GameObject& heroCopy = Instantiate(*player);
    GameObject& crateCopy = Instantiate(*first);
    auto* hero = heroCopy.GetComponent<ProbeCrate>();
    auto* crate = crateCopy.GetComponent<ProbeCrate>();

    EXPECT_EQ(hero->label, "hero");
    EXPECT_EQ(hero->buddy.Get(), first->GetComponent<ProbeCrate>()) << "outside the clone: kept";
    EXPECT_EQ(crate->anchor.Get(), crateCopy.transform().Find("Lid")) << "inside the clone: remapped";
    EXPECT_EQ(crate->label, "overridden");
    EXPECT_EQ(crate->setting.Get(), first->GetComponent<ProbeCrate>()->setting.Get());
    // The original's count is already 1, so a copy that took it over and then ran its own Awake
    // would show 2.
    EXPECT_EQ(hero->awakes, 1);

    hero->Hit();
    EXPECT_EQ(hero->score, 10) << "the clone's response calls the clone";
    EXPECT_EQ(player->GetComponent<ProbeCrate>()->score, 0);
    // The copied response still targets the relay outside the clone, and that relay is wired to
    // the original player. The original therefore receives the relay's object and the clone
    // receives nothing.
    EXPECT_EQ(hero->taken.Get(), nullptr);
    EXPECT_EQ(player->GetComponent<ProbeCrate>()->taken.Get(), relay)
        << "the relay outside the clone still calls the original";

    crate->Hit();
    // This crate's own wiring adds 1 for a hit, where the hero's adds 10. The original's score of
    // 0 shows that the target was remapped to the clone.
    EXPECT_EQ(crate->score, 1);
    EXPECT_EQ(first->GetComponent<ProbeCrate>()->score, 0);

    // A prefab template cloned at run time, as pools and level loading do.
    GameObject& spawned = Instantiate(*hero->spawn);
    // The template itself is inactive in the hierarchy and has never awoken, yet its clone is
    // active and has run Awake by the time Instantiate returns.
    EXPECT_TRUE(spawned.activeInHierarchy());
    EXPECT_EQ(spawned.GetComponent<ProbeCrate>()->awakes, 1);
    EXPECT_EQ(spawned.name(), "crate(Clone)");
}

TEST_F(ContentLoaderTest, TheProjectsLayersAreTheLayersMasksAreReadIn) {
    ContentLoader::LoadProjectSettings(kFixtures / "good");
    EXPECT_EQ(LayerMask::NameToLayer("Props"), 8);
    // A mask has one bit for each layer number: 8 gives 256 and 4 gives 16, so the two together
    // make 272.
    EXPECT_EQ(LayerMask::GetMask({"Props", "Water"}), (1 << 8) | (1 << 4));
    // Fresh settings replace the current ones as a whole: Props is gone and gives -1, while the
    // built-in Default keeps its number 0.
    ProjectSettings::SetCurrent(ProjectSettings());
    EXPECT_EQ(LayerMask::NameToLayer("Props"), -1) << "another project's names go with it";
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(ContentLoaderTest, ScenesLoadByNameAndResourcesByName) {
    ContentLoader::LoadProjectSettings(kFixtures / "good");
    // Registering the tree is what lets the scene be loaded by its bare name, without folder or
    // extension.
    ContentLoader::RegisterScenes(kFixtures / "good");
    SceneManager::LoadScene("Sample");
    EXPECT_NE(FindRoot(world, "Player"), nullptr);
    // If the second load added to the first instead of replacing it, eight crates would be found.
    SceneManager::LoadScene("Sample");
    EXPECT_EQ(FindObjectsOfType<ProbeCrate>().size(), 4u) << "a reload replaces the scene and rebuilds the templates";

    auto* tuning = Resources::Load<ProbeSetting>("Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_FLOAT_EQ(tuning->value, 7.f);
    // A repeated load returns the same object, so callers share it.
    EXPECT_EQ(tuning, Resources::Load<ProbeSetting>("Tuning"));
    // A name that does not exist and a name that belongs to another type both give null, not an
    // exception.
    EXPECT_EQ(Resources::Load<ProbeSetting>("Nothing"), nullptr);
    EXPECT_EQ(Resources::Load<ProbeCrate>("Tuning"), nullptr);
}

TEST_F(ContentLoaderTest, GoodTreeValidatesClean) {
    // Comparing with an empty list, and not just asking for emptiness, makes a failure print the
    // error lines.
    EXPECT_EQ(ContentLoader::Validate(kFixtures / "good"), std::vector<std::string>{});
}

// Each broken file gives exactly one line, naming file, object path and field. A prefab instance without a name is
// named as the file writes it: by its id, else by its prefab.
TEST_F(ContentLoaderTest, BrokenContentGivesOneLocatedLineEach) {
    // The list is compared as a whole with sorted output, so a new broken file needs its line
    // here, in its sorted place.
    const std::vector<std::string> expected = {
        "assets/probe/zero.json: zero: count: must be at least 1, got 0",
        "prefabs/looped.json: looped/Inner: prefab: prefab prefabs/looped contains itself",
        "scenes/bad_argument.json: Box:ProbeCrate: onHit[0].argument: expected a whole number, got a text",
        "scenes/bad_layer.json: Box: layer: unknown layer \"Sky\" (not in ProjectSettings.json)",
        "scenes/bad_override.json: Crate: overrides.Handle:ProbeCrate: the prefab has no object \"Handle\"",
        "scenes/huge_number.json:1:82: number overflow parsing '1e999'",
        "scenes/instance_by_id.json: Level/#stage:ProbeCrate: speedy: unknown field of ProbeCrate",
        "scenes/instance_by_prefab.json: Level/crate:ProbeCrate: count: expected a whole number, got a text",
        "scenes/missing_file.json: Box:ProbeCrate: setting: missing file assets/probe/gone.json",
        "scenes/missing_prefab.json: Gone: prefab: missing file prefabs/gone.json",
        "scenes/runtime_field.json: Box:ProbeCrate: score: run-time state of ProbeCrate, not authored",
        "scenes/syntax.json:3:28: syntax error while parsing value - unexpected ','; expected '[', '{', or a literal",
        "scenes/unknown_field.json: Box:ProbeCrate: speedy: unknown field of ProbeCrate",
        "scenes/unknown_method.json: Box:ProbeCrate: onHit[0].method: unknown method \"Jump\" of ProbeCrate",
        "scenes/unknown_reference.json: Box:ProbeCrate: buddy: unknown reference #ghost",
        "scenes/unknown_tag.json: Box: tag: unknown tag \"Nope\" (not in ProjectSettings.json)",
        "scenes/unknown_type.json: Box: components[0].type: unknown type \"NoSuchThing\"",
        "scenes/wrong_reference_type.json: Box:ProbeCrate: buddy: assets/probe/ok is a ProbeSetting, expected a "
        "ProbeCrate",
        "scenes/wrong_value.json: Box:ProbeCrate: count: expected a whole number, got a text",
    };
    // Validation goes on after a broken file and reports on the whole tree. Sorting keeps the test
    // independent of the order in which files are visited.
    std::vector<std::string> errors = ContentLoader::Validate(kFixtures / "broken");
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(errors, expected);
}

TEST_F(ContentLoaderTest, BrokenSceneFailsAsAWhole) {
    ContentLoader::RegisterScenes(kFixtures / "broken");
    try {
        SceneManager::LoadScene("unknown_field");
        // Without this line a load that went through without throwing would let the test pass.
        FAIL() << "a broken scene must not load";
    } catch (const ContentLoadError& e) {
        // The exception carries the same located line that validation gives for this file.
        EXPECT_EQ(e.errors(), std::vector<std::string>{
                                  "scenes/unknown_field.json: Box:ProbeCrate: speedy: unknown field of ProbeCrate"});
    }
}

// A component the game takes without a check, from an object's own place or from where a reference points, must be
// there when the content loads: each lack is one located line, and an unset reference is left to its own rules.
TEST_F(ContentLoaderTest, WhatATypeTakesWithoutACheckMustBeWhereItLooks) {
    // The dial and mark texts are kept apart because the edits below search for them, and so they
    // match the scene character for character.
    const std::string dial = R"({"id": "dial", "name": "Dial", "components": [{"type": "ProbeMark"}]})";
    const std::string mark = R"({"name": "Mark", "components": [{"type": "ProbeMark"}]})";
    // The sound scene: Root carries the ProbeCrate and has two children, Gauge and Dial. Gauge
    // holds the ProbeRelay and the ProbeGauge under test, has Mark as its child and refers to Dial
    // by id.
    const std::string scene = R"({"objects": [{"name": "Root", "components": [{"type": "ProbeCrate"}], "children": [
        {"name": "Gauge", "components": [{"type": "ProbeRelay"}, {"type": "ProbeGauge", "dial": "#dial"}],
         "children": [)" + mark +
                              "]}, " + dial + "]}]}";
    // The edits are find-and-replace pairs applied in order to a copy of the scene. The errors
    // must match exactly, order included.
    struct Case {
        std::vector<std::pair<std::string, std::string>> edits;
        std::vector<std::string> errors;
    };
    const std::string at = "scenes/Gauge.json: Root/Gauge:ProbeGauge: ";
    // The first two cases are valid: the scene as it stands, and one with dial left unset. Taking
    // the crate from Root gives two lines, since Gauge looks for it above itself and also on
    // Dial's parent. In the last case Dial moves under Gauge, whose own lack of a ProbeCrate
    // counts although Root above still has one: only the direct parent is looked at.
    const Case cases[] = {
        {{}, {}},
        {{{R"(, "dial": "#dial")", ""}}, {}},
        {{{R"({"type": "ProbeRelay"}, )", ""}}, {at + "needs a ProbeRelay beside it on its object"}},
        {{{mark + "]", mark + R"(, {"name": "Bare"}])"}}, {at + "children: child Bare has no ProbeMark"}},
        {{{R"("name": "Mark")", R"("name": "Mark", "active": false)"}},
         {at + "needs a ProbeMark on its object or an active one below it, and finds none"}},
        {{{R"("name": "Root", "components": [{"type": "ProbeCrate"}])", R"("name": "Root")"}},
         {at + "needs a ProbeCrate on its object or one above it, and finds none",
          at + "dial: the parent of \"Dial\" has no ProbeCrate, which the game takes from it without a check"}},
        {{{R"("name": "Dial", "components": [{"type": "ProbeMark"}])", R"("name": "Dial")"}},
         {at + "dial: \"Dial\" has no ProbeMark, which the game takes from it without a check"}},
        {{{", " + dial + "]}", "]}, " + dial}},
         {at + "dial: \"Dial\" has no parent, whose ProbeCrate the game uses without a check"}},
        {{{", " + dial + "]}", "]}"}, {mark + "]", mark + ", " + dial + "]"}},
         {at + "dial: the parent of \"Dial\" has no ProbeCrate, which the game takes from it without a check"}},
    };
    for (const Case& c : cases) {
        std::string text = scene;
        for (const auto& [from, to] : c.edits) {
            // An edit that no longer matches the scene stops the test here, before a wrong text is
            // loaded. The replacement below changes only the first match.
            ASSERT_NE(text.find(from), std::string::npos) << from;
            text.replace(text.find(from), from.size(), to);
        }
        ContentLoader loader(kFixtures / "good");
        loader.LoadSceneText("scenes/Gauge.json", text);
        EXPECT_EQ(loader.errors(), c.errors) << text;
    }
    const std::string reference = TypeReference::Describe("ProbeGauge").value_or("");
    // The type reference must state the same rule that the cases above enforce, in this exact
    // wording. A type without a description becomes an empty text and fails here.
    EXPECT_NE(reference.find("  dial: ProbeCrate on the parent of the object it names\n"), std::string::npos)
        << reference;
}

// A tree in a temporary folder, with files a designer's tools never make.
class ContentFileTest : public ContentLoaderTest {
protected:
    // The content root lies one level below the temporary folder, so elsewhere.json is outside the
    // tree yet is removed along with it. Game.json names levels/linked, which is not created here:
    // each test must make that link before the scene can load.
    void SetUp() override {
        ContentLoaderTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "content-file-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer, and base may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        root = base / "content";
        for (const char* folder : {"scenes", "levels"}) std::filesystem::create_directories(root / folder);
        Write(root / "ProjectSettings.json", "{}");
        Write(root / "scenes/Game.json", R"({"objects": [{"name": "Level", "prefab": "levels/linked"}]})");
        Write(root / "levels/good.json", R"({"root": {"name": "Good"}})");
        Write(base / "elsewhere.json", R"({"root": {"name": "Elsewhere"}})");
    }
    void TearDown() override {
        // Removal deletes the links themselves and does not follow them, so their targets outside
        // the folder stay untouched.
        std::filesystem::remove_all(base);
        ContentLoaderTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a loader opens it.
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

    std::filesystem::path base;
    std::filesystem::path root;
};

TEST_F(ContentFileTest, OnlyRegularFilesOfBoundedSizeInsideTheTreeAreRead) {
    namespace fs = std::filesystem;
    // A relative link target is resolved from the link's own folder, so this leads to
    // levels/good.json and stays inside the tree.
    fs::create_symlink("good.json", root / "levels/linked.json");
    ASSERT_EQ(ContentLoader::Validate(root), std::vector<std::string>{}) << "a link inside the tree is fine";

    // Opening a pipe for reading normally waits until a writer appears, so the kind of file has to
    // be checked before it is opened in that way. One pipe stands among the levels and one among
    // the scenes, to cover both folders.
    ASSERT_EQ(mkfifo((root / "levels/pipe.json").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((root / "scenes/Pipe.json").c_str(), 0600), 0);
    // Reading this device would never reach an end. The expected line names the link leading out,
    // so the target's place is what gets it refused.
    fs::create_symlink("/dev/zero", root / "levels/endless.json");
    fs::create_symlink(base / "elsewhere.json", root / "levels/outside.json");
    Write(root / "levels/huge.json", "");
    fs::resize_file(root / "levels/huge.json", ContentFile::kMaxBytes + 1); // sparse: no disk is filled
    // A read that waits on the pipe ends the test here instead of hanging it.
    alarm(30);
    std::vector<std::string> errors = ContentLoader::Validate(root);
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    std::sort(errors.begin(), errors.end());
    // levels/linked.json must not appear: the link that stays inside the tree is still accepted
    // beside the refused files.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "levels/endless.json: a link that leads out of the content folder",
                          "levels/huge.json: larger than the 16 MiB a content file may hold",
                          "levels/outside.json: a link that leads out of the content folder",
                          "levels/pipe.json: not a regular file",
                          "scenes/Pipe.json: not a regular file",
                      }));

    // The run reads through the same door: the level linked out of the tree does not load there either.
    fs::remove(root / "levels/linked.json");
    // The link keeps its name but now leads outside, so Game.json reaches the outer file without
    // being changed itself.
    fs::create_symlink(base / "elsewhere.json", root / "levels/linked.json");
    ContentLoader loader(root);
    loader.LoadScene("scenes/Game.json");
    EXPECT_EQ(loader.errors(),
              std::vector<std::string>{"levels/linked.json: a link that leads out of the content folder"});
    // The refused level leaves no half-built object of that name behind.
    EXPECT_EQ(FindRoot(world, "Level"), nullptr);
}

TEST_F(ContentLoaderTest, AnErrorLineQuotesOnlyAShortPrefixOfAHugeValue) {
    // 1 << 20 is 1,048,576 characters, far above the 1000 that an error line must stay below.
    const std::string huge(1 << 20, 'x');
    // Each text puts the huge value in a different place: component type, object name, field name,
    // tag, reference id, prefab path and, last, an unfinished string that fails in the JSON parser
    // itself.
    const std::string cases[] = {
        R"({"objects": [{"name": "Box", "components": [{"type": ")" + huge + R"("}]}]})",
        R"({"objects": [{"name": ")" + huge + R"(", "bogus": 1}]})",
        R"({"objects": [{"name": "Box", "components": [{"type": "ProbeCrate", ")" + huge + R"(": 1}]}]})",
        R"({"objects": [{"name": "Box", "tag": ")" + huge + R"("}]})",
        R"({"objects": [{"name": "Box", "components": [{"type": "ProbeCrate", "buddy": "#)" + huge + R"("}]}]})",
        R"({"objects": [{"name": "Box", "prefab": "prefabs/)" + huge + R"("}]})",
        R"({"objects": [")" + huge,
    };
    for (const std::string& text : cases) {
        ContentLoader loader(kFixtures / "good");
        loader.LoadSceneText("scenes/Huge.json", text);
        // Without this check a scene that gave no errors would pass, because the loop below would
        // have nothing to look at.
        ASSERT_FALSE(loader.errors().empty()) << text.substr(0, 80);
        for (const std::string& line : loader.errors()) {
            EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
            EXPECT_NE(line.find(" bytes)"), std::string::npos) << "says it was cut: " << line.substr(0, 200);
        }
    }
    std::vector<std::string> errors;
    // The double braces around the inner pair make it an object with one key. The two errors are
    // the unknown setting with the huge name and the huge layer name with number 40, outside
    // 0..31.
    ProjectSettings::FromJson(nlohmann::json{{huge, 1}, {"layers", {{huge, 40}}}}, errors);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& line : errors) EXPECT_LT(line.size(), 1000u) << line.substr(0, 200);
}

TEST_F(ContentLoaderTest, ProjectSettingsNameLayersAndTags) {
    std::vector<std::string> errors;
    // Good and bad entries are mixed on purpose: each bad one is reported and left out, while the
    // good ones beside it still take effect.
    const ProjectSettings settings = ProjectSettings::FromJson(
        nlohmann::json::parse(
            R"({"layers": {"Props": 8, "Bad": 40}, "tags": ["Enemy", 3], "fixedTimestep": 0, "extra": 1})"),
        errors);
    EXPECT_EQ(settings.NameToLayer("Props"), 8);
    EXPECT_EQ(settings.NameToLayer("Ignore Raycast"), 2);
    // A layer refused for its number is not stored at all, so its name is as unknown as one never
    // written.
    EXPECT_EQ(settings.NameToLayer("Bad"), -1);
    EXPECT_TRUE(settings.HasTag("Enemy"));
    EXPECT_TRUE(settings.HasTag("Untagged"));
    // This list is not sorted first, so the order is part of the check: the unknown setting, then
    // layers, tags and the fixed step.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"extra: unknown setting (expected layers, tags, fixedTimestep)",
                                        "layers.Bad: expected a layer number 0..31", "tags[1]: expected a tag name",
                                        "fixedTimestep: expected seconds from 0.001 to 1"}));
}

TEST_F(ContentLoaderTest, TheFixedStepMustLieInItsSaneRange) {
    // Both ends, 0.001 and 1, are accepted. 1e-46 is too small for a float and would become zero
    // there, and the quoted 0.02 is a text, not a number. The values are kept as text so that each
    // reaches the JSON parser exactly as written.
    const struct {
        const char* value;
        bool accepted;
    } cases[] = {{"0.02", true},   {"0.001", true},  {"1", true},    {"0.0009", false},  {"1e-30", false},
                 {"1e-46", false}, {"-0.02", false}, {"1.5", false}, {"\"0.02\"", false}};
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const ProjectSettings settings = ProjectSettings::FromJson(
            nlohmann::json::parse(std::string(R"({"fixedTimestep": )") + c.value + "}"), errors);
        EXPECT_EQ(errors.empty(), c.accepted) << c.value;
        // The value is compared only for accepted cases, because std::stof would throw on the
        // quoted text.
        if (c.accepted) {
            EXPECT_EQ(settings.fixedTimestep(), std::stof(c.value)) << c.value;
        }
    }
}

} // namespace
