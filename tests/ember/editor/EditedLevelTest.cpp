// A level opened in the editor and saved is the file it was, byte for byte, for every level the game ships; an
// edit changes the file where the content format keeps that edit and nowhere else, can be undone and done again,
// reaches the disk only when saved, and the tree's problems go to the objects they name.
#include "ember/editor/EditedLevel.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentFile.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using ember::EditedLevel;
using ember::ObjectSource;
using ember::PrefabDocument;
using Pointer = ember::JsonText::Pointer;

// The levels as the source tree holds them. They are only copied from here, since the tests save
// what they open.
const fs::path kContent = fs::path(MELTFIRE_SOURCE_DIR) / "content";

// Reads in binary so that the comparison is byte for byte, line endings included. A file that
// cannot be opened gives an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A frozen world with the tree's settings, as the editor opens a level in.
struct EditorWorld {
    // The world is a member, so it already exists when this body freezes it and loads the settings
    // found under root.
    explicit EditorWorld(const fs::path& root) {
        world.Freeze();
        ember::ContentLoader::LoadProjectSettings(root);
    }
    testing_support::TestWorld world;
};

// Each level goes through open, rename, undo and save, and the file is then compared with the
// bytes read before it was opened. Saving after an undo, rather than straight after opening, also
// shows that undo brings back the exact text and not merely an equal value.
TEST(EditedLevel, EveryShippedLevelSavesBackUnchanged) {
    testing_support::ContentFolder copy("edit-roundtrip");
    fs::copy(kContent, copy.root(), fs::copy_options::recursive);
    EditorWorld editor(copy.root());
    int levels = 0;
    for (const auto& entry : fs::directory_iterator(copy.root() / "levels")) {
        // Levels are opened by their path under the content root without the extension, so
        // levels/Level1.json becomes levels/Level1.
        const std::string path = "levels/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        // Must be read before the level is opened and saved, or the file would be compared with
        // itself.
        const std::string before = Read(entry.path());
        EditedLevel level(copy.root(), path, nullptr);
        ASSERT_FALSE(level.entries().empty());
        EXPECT_FALSE(level.Unsaved());
        // An edit taken back leaves the text as it was, too.
        ASSERT_TRUE(level.Edit("Rename", [](PrefabDocument& d) {
            // The root pointer with an empty second part names the level's own root object, which
            // every level has whatever else is in it.
            d.SetObjectKey({PrefabDocument::Root(), {}}, "name", "Renamed");
        }));
        EXPECT_TRUE(level.Unsaved());
        level.Undo();
        level.Save();
        EXPECT_EQ(Read(entry.path()), before);
        ++levels;
    }
    // Without a lower bound, an empty or misplaced folder would run the loop zero times and pass.
    EXPECT_GE(levels, 10);
}

// A level small enough to read every change in.
const std::string kLevel = R"({
 "root": {
  "name": "Level1",
  "children": [
   {
    "id": "crates",
    "name": "Crates",
    "children": [
     {
      "prefab": "prefabs/Crate",
      "name": "Crate 1",
      "transform": {
       "localPosition": [
        1,
        0.5,
        2
       ]
      }
     }
    ]
   },
   {
    "prefab": "prefabs/Crate",
    "id": "big"
   }
  ]
 }
}
)";

// The prefab's root and its Lid both carry a BoxCollider, so an override has to say which one it
// means: the cases below expect ":BoxCollider" for the root and "Lid:BoxCollider" for the child.
const std::string kCrate = R"({"root": {"name": "Crate", "components": [{"type": "BoxCollider"}],
  "children": [{"name": "Lid", "components": [{"type": "BoxCollider"}]}]}})";

class EditedLevelTest : public ::testing::Test {
protected:
    // The comma expression runs Write() once tree exists and before editor is built, because the
    // editor's constructor loads the project settings that Write() puts there. This relies on tree
    // being declared before editor, as members are initialised in the order of declaration.
    EditedLevelTest() : tree("edit"), editor((Write(), tree.root())) {}
    void Write() {
        tree.Write("ProjectSettings.json", "{}");
        tree.Write("prefabs/Crate.json", kCrate);
        tree.Write("levels/Level1.json", kLevel);
    }
    std::string OnDisk() const { return Read(tree.root() / "levels/Level1.json"); }
    // Builds an expected file from kLevel by replacing the first occurrence of from, so from needs
    // enough context to be found at the right place. If it is not there, find returns npos and
    // replace throws std::out_of_range, so a mistyped case fails instead of expecting an unchanged
    // file.
    std::string Changed(const std::string& from, const std::string& to) const {
        std::string text = kLevel;
        text.replace(text.find(from), from.size(), to);
        return text;
    }

    testing_support::ContentFolder tree;
    EditorWorld editor;
};

TEST_F(EditedLevelTest, EachEditIsWrittenWhereTheFormatKeepsIt) {
    // A source is the place in the level file plus, for an object a prefab brings along, its path
    // inside that prefab. Indices count from zero: crate is the first child of Crates, and big is
    // the root's second child. The lid has no lines of its own in the level, so it shares big's
    // pointer and differs only by "Lid".
    const ObjectSource crate{Pointer("/root/children/0/children/0"), {}};
    const ObjectSource big{Pointer("/root/children/1"), {}};
    const ObjectSource lid{Pointer("/root/children/1"), "Lid"};
    // Expected is the whole file rather than the changed part, so a stray change anywhere else
    // fails the case too.
    struct Case {
        const char* what;
        std::function<void(PrefabDocument&)> edit;
        std::string expected;
    };
    const Case cases[] = {
        {"a placed prefab moved",
         [&](PrefabDocument& d) {
             // Only x differs from the 1, 0.5, 2 already written, so only that line may change
             // although all three numbers are passed.
             d.SetTransform(crate, "localPosition", {1.5, 0.5, 2});
         },
         Changed("        1,\n        0.5", "        1.5,\n        0.5")},
        {"an object a prefab brings along changed through its instance",
         [&](PrefabDocument& d) { d.SetField(lid, -1, "BoxCollider", "isTrigger", true); },
         Changed("    \"id\": \"big\"\n",
                 "    \"id\": \"big\",\n    \"overrides\": {\n     \"Lid:BoxCollider\": {\n      \"isTrigger\": true\n"
                 "     }\n    }\n")},
        {"a prefab's root changed through its instance",
         [&](PrefabDocument& d) { d.SetField(big, -1, "BoxCollider", "isTrigger", true); },
         Changed("    \"id\": \"big\"\n",
                 "    \"id\": \"big\",\n    \"overrides\": {\n     \":BoxCollider\": {\n      \"isTrigger\": true\n"
                 "     }\n    }\n")},
        {"a copy beside its original, numbered on", [&](PrefabDocument& d) { d.Duplicate(crate.desc); },
         Changed("       ]\n      }\n     }\n    ]", "       ]\n      }\n     },\n     {\n      \"prefab\": "
                                                     "\"prefabs/Crate\",\n      \"name\": \"Crate 2\",\n      "
                                                     "\"transform\": {\n       \"localPosition\": [\n        1,\n     "
                                                     "   0.5,\n        2\n       ]\n      }\n     }\n    ]")},
        {"a copy of an object with an id gets an id of its own", [&](PrefabDocument& d) { d.Duplicate(big.desc); },
         Changed("    \"id\": \"big\"\n   }\n", "    \"id\": \"big\"\n   },\n   {\n    \"prefab\": \"prefabs/Crate\",\n"
                                                "    \"id\": \"big2\",\n    \"name\": \"Crate\"\n   }\n")},
        {"a prefab placed from the palette",
         [&](PrefabDocument& d) {
             // Asks for the name "Crate 1", which a child of Crates already has, so the new
             // instance is expected as "Crate 2".
             d.AddInstance(Pointer("/root/children/0"), "prefabs/Crate", "Crate 1", {-2, 0.5, 4});
         },
         Changed("       ]\n      }\n     }\n    ]", "       ]\n      }\n     },\n     {\n      \"prefab\": "
                                                     "\"prefabs/Crate\",\n      \"name\": \"Crate 2\",\n      "
                                                     "\"transform\": {\n       \"localPosition\": [\n        -2,\n    "
                                                     "    0.5,\n        4\n       ]\n      }\n     }\n    ]")},
        {"an object deleted", [&](PrefabDocument& d) { d.Remove(big.desc); },
         Changed("   },\n   {\n    \"prefab\": \"prefabs/Crate\",\n    \"id\": \"big\"\n   }\n", "   }\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens the level afresh from disk, so no edit or undo history carries over from
        // the case before.
        EditedLevel level(tree.root(), "levels/Level1", nullptr);
        ASSERT_TRUE(level.Edit(c.what, c.edit));
        EXPECT_EQ(level.document().text().Text(), c.expected);
        EXPECT_EQ(OnDisk(), kLevel) << "nothing reaches the disk before a save";
        std::string text;
        // This read goes by root and path, not through the level object, yet has to return the
        // edited text while the disk still holds the old one.
        ember::ContentFile::Read(tree.root(), "levels/Level1.json", text);
        EXPECT_EQ(text, c.expected) << "content reads see the unsaved text";
        // The streamed message is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(level.problems().empty()) << level.problems().front().line;
        level.Undo();
        EXPECT_EQ(level.document().text().Text(), kLevel);
        // Redo has to restore the edit in full, since the text saved next is compared with the
        // same expected file.
        level.Redo();
        level.Save();
        EXPECT_EQ(OnDisk(), c.expected);
        // The save left the edited text on disk. The next case opens this file and expects kLevel,
        // so it is put back.
        tree.Write("levels/Level1.json", kLevel);
    }
}

// The lists are compared in order, so this also fixes that a parent comes before its children and
// siblings follow the file. Crates has both an id and a name and is shown by its name; the second
// instance has only an id in the level, so it appears as #big. Both Lid entries carry the pointer
// of their own instance, which is what tells them apart.
TEST_F(EditedLevelTest, TheBuiltLevelKnowsWhereEachObjectIsWritten) {
    EditedLevel level(tree.root(), "levels/Level1", nullptr);
    std::vector<std::pair<std::string, ObjectSource>> found;
    for (const EditedLevel::Entry& entry : level.entries()) found.emplace_back(entry.where, entry.source);
    const std::vector<std::pair<std::string, ObjectSource>> expected = {
        {"Level1", {Pointer("/root"), ""}},
        {"Level1/Crates", {Pointer("/root/children/0"), ""}},
        {"Level1/Crates/Crate 1", {Pointer("/root/children/0/children/0"), ""}},
        {"Level1/Crates/Crate 1/Lid", {Pointer("/root/children/0/children/0"), "Lid"}},
        {"Level1/#big", {Pointer("/root/children/1"), ""}},
        {"Level1/#big/Lid", {Pointer("/root/children/1"), "Lid"}},
    };
    EXPECT_EQ(found, expected);
    EXPECT_EQ(level.entries()[2].object->name(), "Crate 1");
}

// A misspelt field is not refused: the edit succeeds and the level then reports the problem. The
// override is set on the Lid of the second instance, so the line has to name that object by its
// place in the level.
TEST_F(EditedLevelTest, ProblemsGoToTheObjectsTheyName) {
    EditedLevel level(tree.root(), "levels/Level1", nullptr);
    ASSERT_TRUE(level.Edit("Misspell", [](PrefabDocument& d) {
        d.SetField({Pointer("/root/children/1"), "Lid"}, -1, "BoxCollider", "isTriger", true);
    }));
    // Asserted rather than expected, because the next check reads the first element.
    ASSERT_EQ(level.problems().size(), 1u);
    EXPECT_EQ(level.problems()[0].line,
              "levels/Level1.json: Level1/#big/Lid:BoxCollider: isTriger: unknown field of BoxCollider");
    // Every entry is asked, so the problem may not also land on the parent, whose path begins the
    // Lid's own, nor on the other instance's Lid.
    for (const EditedLevel::Entry& entry : level.entries())
        EXPECT_EQ(level.ProblemsOf(entry).size(), entry.where == "Level1/#big/Lid" ? 1u : 0u) << entry.where;
    // The problems follow the current text: taking the edit back clears them without a save or a
    // reopening.
    level.Undo();
    EXPECT_TRUE(level.problems().empty());
}

} // namespace
