// meltfire: the game. Windowed where there is a display; headless (no window, fixed frame time, deterministic)
// with --headless or without a display; `meltfire validate [DIR]` checks a content tree.
#include "app/Options.h"
#include "app/WindowedRun.h"
#include "ember/content/ContentLoadError.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"
#include "ember/render/Window.h"
#include "game/flow/SaveLoadManager.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path ContentRoot(const meltfire::Options& options, const std::string& asked) {
    if (!asked.empty()) return asked;
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("MELTFIRE_CONTENT_DIR"); env && *env) return env;
    return MELTFIRE_DEFAULT_CONTENT_DIR;
}

int Validate(const std::filesystem::path& root) {
    const auto errors = ember::ContentLoader::Validate(root);
    for (const std::string& line : errors) std::printf("%s\n", line.c_str());
    if (errors.empty()) std::printf("%s: content is valid\n", root.string().c_str());
    return errors.empty() ? 0 : 2;
}

void PrintContentErrors(const ember::ContentLoadError& e) {
    std::fprintf(stderr, "meltfire: the content is broken, so the game cannot start:\n");
    for (const std::string& line : e.errors()) std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv) {
    meltfire::Options options;
    if (auto code = meltfire::ParseOptions(argc, argv, options)) return *code;
    if (options.validate) return Validate(ContentRoot(options, options.validateDir));

    if (!options.dataDir.empty()) ember::Application::SetPersistentDataPath(options.dataDir);
    // Without a display the game plays headless rather than failing; a screenshot draws offscreen instead.
    const bool windowed = !options.screenshot.empty() || (!options.headless && ember::Window::DisplayAvailable());
    ember::Application::SetHeadless(!windowed);
    ember::Application::QuitOnStopSignals();
    // A write past a file size limit fails and is reported, rather than killing the game unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    ember::Random::InitState(options.seed);
    ember::Prefs::Open(std::filesystem::path(ember::Application::persistentDataPath()) / "prefs.sqlite3");

    const std::filesystem::path content = ContentRoot(options, {});
    ember::World world;
    try {
        // Without its game scene the tree cannot start a game; say so, as for any other missing file.
        if (!std::filesystem::is_regular_file(content / "scenes" / "Game.json"))
            throw ember::ContentLoadError({"scenes/Game.json: missing file (looked in " + content.string() + ")"});
        ember::ContentLoader::LoadProjectSettings(content);
        ember::ContentLoader::RegisterScenes(content);
        ember::SceneManager::LoadScene("Game");
    } catch (const ember::ContentLoadError& e) {
        PrintContentErrors(e);
        return 2;
    }

    if (windowed) {
        const int code = meltfire::RunWindowed(options, world);
        ember::Prefs::Close();
        return code;
    }
    const double frameTime = 1.0 / options.fps;
    int played = 0;
    for (; (options.frames == 0 || played < options.frames) && !ember::Application::quitRequested(); ++played)
        world.Step(frameTime);
    // A headless run shows nothing, so it says how far it got.
    std::printf("meltfire: %d frames headless (%.2f s of game time), saved level %d\n", played, played * frameTime,
                Orvane::Core::SaveLoadManager::GetLevel());
    ember::Prefs::Close();
    return 0;
}
