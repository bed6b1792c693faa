// A level played from the editor is the level as it stands in the editor, before it is saved: the game scene
// builds it from the unsaved text, the file on disk stays as it was, and the editor's level is whole afterwards.
#include "ember/content/ContentLoader.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"
#include "ember/editor/EditedLevel.h"
#include "game/flow/SaveLoadManager.h"
#include "support/ContentFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated, so two reads compare equal only if the file is the same byte for
// byte. A file that can't be opened gives an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Goes through the whole world without stopping, so the last active object of that name wins. Null
// if there is none or it is inactive.
const ember::GameObject* Named(const ember::World& world, const std::string& name) {
    const ember::GameObject* found = nullptr;
    world.ForEachObject([&](const ember::GameObject& go) {
        if (go.name() == name && go.activeInHierarchy()) found = &go;
    });
    return found;
}

TEST(EditorPlay, TheGamePlaysTheLevelAsEditedAndTheFileWaitsForASave) {
    testing_support::ContentFolder tree("editor-play");
    // The test works on a copy, so the shipped content is never the file at stake.
    fs::copy(fs::path(MELTFIRE_SOURCE_DIR) / "content", tree.root(), fs::copy_options::recursive);
    const std::string saved = Read(tree.root() / "levels/Level1.json");
    testing_support::TestWorld editor;
    editor.Freeze();
    ember::ContentLoader::LoadProjectSettings(tree.root());
    ember::EditedLevel level(tree.root(), "levels/Level1", nullptr);
    const ember::EditedLevel::Entry* barrel = nullptr;
    for (const ember::EditedLevel::Entry& entry : level.entries())
        if (entry.object->name() == "Barrel 1") barrel = &entry;
    ASSERT_NE(barrel, nullptr);
    // Copied out of the entry before the edit, so nothing later leans on the entry pointer; the
    // end of the test looks the barrel up afresh by this source.
    const ember::ObjectSource source = barrel->source;
    ASSERT_TRUE(level.Edit("Move Barrel 1",
                           [&](ember::PrefabDocument& d) { d.SetTransform(source, "localPosition", {3.5, 1, 9}); }));
    {
        // Set before the scene loads, and put back to 0 below because it is static and would
        // outlive this block.
        Orvane::Core::SaveLoadManager::SetSessionLevel(1);
        // The game's world lives only in this block, inside the lifetime of the editor's, so the
        // last checks run after it is gone.
        ember::World game;
        ember::ContentLoader::RegisterScenes(tree.root());
        ember::SceneManager::LoadScene("Game");
        for (int frame = 0; frame < 2; ++frame) game.Step(1.0 / 60);
        const ember::GameObject* played = Named(game, "Barrel 1");
        ASSERT_NE(played, nullptr);
        // The edit wrote a local position and this reads the world one: they agree only while the
        // barrel's parents leave it unmoved.
        EXPECT_EQ(played->transform().position(), ember::Vector3(3.5f, 1.0f, 9.0f));
        Orvane::Core::SaveLoadManager::SetSessionLevel(0);
        ember::SceneManager::Reset();
    }
    EXPECT_EQ(Read(tree.root() / "levels/Level1.json"), saved);
    EXPECT_TRUE(level.Unsaved());
    EXPECT_EQ(level.Find(source)->object->transform().localPosition(), ember::Vector3(3.5f, 1.0f, 9.0f));
}

} // namespace
