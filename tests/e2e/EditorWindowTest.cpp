// The level editor in a real window under a virtual X display, driven with the X server's own mouse and keys as a
// designer would: a click on a barrel selects it, a drag of its move handle's x arrow slides it, Ctrl+Z and
// Ctrl+Shift+Z take the move back and do it again, Ctrl+S saves and Ctrl+Q quits. The saved level differs from
// the original in that barrel's x alone, and `validate` passes it. Where to click comes from the editor's own
// first view of the level and its own handles. Stands aside, saying why, where Xvfb or xdotool is missing.
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "ember/editor/EditedLevel.h"
#include "ember/editor/LevelEditor.h"
#include "ember/editor/ObjectPicker.h"
#include "ember/editor/TransformHandles.h"
#include "game/flow/LevelManager.h"
#include "support/Executable.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const glm::vec2 kWindow{1280.0f, 800.0f};

bool Installed(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Point(glm::vec2 p) {
    return std::to_string(static_cast<int>(std::lround(p.x))) + " " + std::to_string(static_cast<int>(std::lround(p.y)));
}

// Where the designer's mouse goes: a barrel that a click on its middle picks, and its move handle's x arrow.
struct Aim {
    std::string barrel;
    float x = 0.0f;
    glm::vec2 click{0.0f};
    glm::vec2 grab{0.0f};
    glm::vec2 drop{0.0f};
};

Aim AimAtABarrel(const fs::path& content) {
    testing_support::TestWorld world;
    world.Freeze();
    ember::ContentLoader::LoadProjectSettings(content);
    ember::ContentLoader scene(content);
    scene.LoadScene("scenes/Game.json");
    const auto* levels = world.FindObjectOfType<Orvane::Core::LevelManager>(true);
    ember::EditedLevel level(content, "levels/Level1", levels->LevelHolder());
    const ember::EditorCamera camera = ember::LevelEditor::FirstView(level, kWindow);
    ember::ObjectPicker picker;
    const ember::TransformHandles handles;
    Aim aim;
    for (const ember::EditedLevel::Entry& entry : level.entries()) {
        const ember::Transform& transform = entry.object->transform();
        if (!entry.source.inner.empty() || !entry.object->name().starts_with("Barrel")) continue;
        const ember::Vector3 at = transform.position();
        const auto middle = camera.ToWindow({at.x, at.y, at.z});
        const auto right = camera.ToWindow({at.x + 1.0f, at.y, at.z});
        if (!middle || !right) continue;
        const ember::GameObject* hit = picker.Pick(camera.RayThrough(*middle), {level.entries()[0].object.Get()});
        if (!hit || hit->transform().parent() != &transform) continue;
        const glm::vec2 along = glm::normalize(*right - *middle);
        aim = {entry.object->name(), transform.localPosition().x, *middle, *middle + along * 40.0f,
               *middle + along * 140.0f};
        if (handles.PartAt(camera, transform, aim.grab) == ember::TransformHandles::Part::X) return aim;
    }
    ADD_FAILURE() << "no barrel of level 1 can be picked and dragged from the editor's first view";
    return aim;
}

TEST(EditorWindow, ADesignerMovesABarrelUndoesRedoesAndSaves) {
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb or xdotool is missing (scripts/setup installs both)";
    const fs::path dir = testing_support::TempDir("editor-window");
    const fs::path content = dir / "content";
    fs::create_directories(dir);
    fs::copy(fs::path(MELTFIRE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    const std::vector<std::string> before = Lines(content / "levels/Level1.json");
    const Aim aim = AimAtABarrel(content);
    ASSERT_FALSE(aim.barrel.empty());

    // Xvfb says which display it took once it is ready; the editor's window is found by its process, and from then
    // on the X server delivers the mouse and keys in order, so nothing waits on time but the bounds.
    const std::string window = "--window $w ";
    const std::string script =
        "set -e; fifo=" + (dir / "display").string() + "; mkfifo $fifo; " +
        "Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>$fifo >/dev/null 2>&1 & xvfb=$!; " +
        "trap \"kill $xvfb\" EXIT; read -t 30 n < $fifo; export DISPLAY=:$n SDL_AUDIODRIVER=dummy; " +
        MELTFIRE_BINARY + " edit --level 1 --content " + content.string() +
        " --windowed 1280x800 >" + (dir / "log").string() + " 2>&1 & editor=$!; " +
        "w=$(timeout 60 xdotool search --sync --onlyvisible --pid $editor | head -1); " +
        "xdotool mousemove " + window + Point(aim.click) + " click 1 " +
        "mousemove " + window + Point(aim.grab) + " mousedown 1 " +
        "mousemove " + window + Point((aim.grab + aim.drop) * 0.5f) + " " +
        "mousemove " + window + Point(aim.drop) + " mouseup 1 " +
        "key ctrl+z key ctrl+shift+z key ctrl+s key ctrl+q; " +
        "timeout 60 tail --pid=$editor -f /dev/null; wait $editor";
    const int status = std::system(("timeout 150 bash -c '" + script + "'").c_str());
    std::ifstream log(dir / "log");
    std::stringstream said;
    said << log.rdbuf();
    ASSERT_EQ(status, 0) << said.str();
    for (const std::string& line : {"Undid Move " + aim.barrel, "Redid Move " + aim.barrel, std::string("Saved levels/Level1.json")})
        EXPECT_NE(said.str().find(line), std::string::npos) << said.str();

    const std::vector<std::string> after = Lines(content / "levels/Level1.json");
    ASSERT_EQ(after.size(), before.size()) << said.str();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u) << "only " << aim.barrel << "'s x may change";
    const std::string moved = after[changed[0]];
    EXPECT_GT(std::stof(moved.substr(moved.find_first_not_of(' '))), aim.x + 0.5f) << moved;
    // The changed line is the first number of that barrel's position.
    EXPECT_NE(before[changed[0] - 1].find("\"localPosition\""), std::string::npos) << before[changed[0] - 1];
    std::size_t named = changed[0];
    while (named > 0 && before[named].find("\"name\"") == std::string::npos) --named;
    EXPECT_NE(before[named].find("\"" + aim.barrel + "\""), std::string::npos) << before[named];
    const auto result = testing_support::Meltfire("validate " + content.string());
    EXPECT_EQ(result.code, 0) << result.output;
    fs::remove_all(dir);
}

} // namespace
