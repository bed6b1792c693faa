// A running scene follows its files: an edit to a prefab or a data asset shows after a reload; a broken edit
// is reported where it is and the scene stays.
#include "ember/content/ContentWatcher.h"
#include "ember/content/ContentLoader.h"
#include "ember/content/ProjectSettings.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"
#include "ember/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContentWatcherTest : public ::testing::Test {
protected:
    // The files must exist before the loader reads them, and the scene must be registered before
    // it can be loaded by its name "Main". The prefab starts as a Cube, so a later Sphere can only
    // come from an edit.
    void SetUp() override {
        fs::remove_all(root_);
        Write("ProjectSettings.json", R"({"layers": {}, "tags": []})");
        Write("prefabs/Crate.json", R"({"root": {"components": [{"type": "MeshRenderer", "mesh": "Cube"}]}})");
        Write("scenes/Main.json", R"({"objects": [{"prefab": "prefabs/Crate", "name": "Crate"}]})");
        ember::ContentLoader::LoadProjectSettings(root_);
        ember::ContentLoader::RegisterScenes(root_);
        ember::SceneManager::LoadScene("Main");
    }
    // Runs before the members are destroyed, so the files go while the world still exists.
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        // The stream is a temporary and closes here, so a watcher asked right afterwards sees the
        // whole text.
        std::ofstream(root_ / file) << text;
    }
    // The one crate's mesh; a reload that kept the old scene beside the new one shows as two.
    ember::PrimitiveMesh::Kind Mesh() const {
        const auto renderers = world_.FindObjectsOfType<ember::MeshRenderer>();
        EXPECT_EQ(renderers.size(), 1u);
        // EXPECT_EQ does not end the function, so an empty result needs a value of its own instead
        // of a call to front().
        return renderers.empty() ? ember::PrimitiveMesh::Kind::Cube : renderers.front()->mesh();
    }

    testing_support::TestWorld world_;
    const fs::path root_ = fs::temp_directory_path() / ("meltfire-watch-" + std::to_string(::getpid()));
};

TEST_F(ContentWatcherTest, AnEditedPrefabRebuildsTheSceneAndABrokenOneLeavesItRunning) {
    // Created after SetUp wrote the files, so it takes them as its starting point and the first
    // Changed is false.
    ember::ContentWatcher watcher(root_);
    EXPECT_FALSE(watcher.Changed());
    EXPECT_EQ(Mesh(), ember::PrimitiveMesh::Kind::Cube);

    Write("prefabs/Crate.json", R"({"root": {"components": [{"type": "MeshRenderer", "mesh": "Sphere"}]}})");
    ASSERT_TRUE(watcher.Changed());
    EXPECT_EQ(watcher.Reload(), std::vector<std::string>{});
    EXPECT_EQ(Mesh(), ember::PrimitiveMesh::Kind::Sphere);
    EXPECT_FALSE(watcher.Changed()) << "a change is reported once";

    // Still well-formed JSON: only the field "colour" is wrong, so the error must come from
    // checking the fields and name the file, the object, the component and the field.
    Write("prefabs/Crate.json",
          R"({"root": {"components": [{"type": "MeshRenderer", "mesh": "Sphere", "colour": 1}]}})");
    ASSERT_TRUE(watcher.Changed());
    const std::vector<std::string> errors = watcher.Reload();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "prefabs/Crate.json: Crate:MeshRenderer: colour: unknown field of MeshRenderer");
    EXPECT_EQ(Mesh(), ember::PrimitiveMesh::Kind::Sphere) << "the running scene stays";
}

} // namespace
