// meltfire: the game. Windowed with a display; headless (no window, fixed frame time) with --headless or
// without a display.
#include "app/BuiltinGameScene.h"
#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    CLI::App app{"Meltfire: melt the arena, feed the minigun, stop the wave."};
    app.set_version_flag("--version", "meltfire 0.1");
    bool headless = false;
    int frames = 0;
    uint32_t seed = 1;
    int fps = 60;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window, with a fixed frame time");
    app.add_option("--frames", frames, "Stop after this many frames (0: run until quit)")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_option("--fps", fps, "Frames per second; the fixed frame time when headless")->check(CLI::Range(1, 1000));
    app.add_option("--data-dir", dataDir, "Folder for saved progress (default: the platform's data folder)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }

    if (!dataDir.empty()) ember::Application::SetPersistentDataPath(dataDir);
    ember::Application::SetHeadless(true);
    ember::Random::InitState(seed);
    ember::Prefs::Open(std::filesystem::path(ember::Application::persistentDataPath()) / "prefs.sqlite3");

    ember::World world;
    meltfire::RegisterBuiltinGameScene();
    ember::SceneManager::LoadScene("Game");
    const double frameTime = 1.0 / fps;
    for (int i = 0; (frames == 0 || i < frames) && !ember::Application::quitRequested(); ++i) world.Step(frameTime);
    ember::Prefs::Close();
    return 0;
}
