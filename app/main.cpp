// meltfire: the game. Windowed where there is a display; headless (no window, fixed frame time, deterministic)
// with --headless or without a display; `meltfire validate [DIR]` checks a content tree, `meltfire types [TYPE]`
// prints the content types and `meltfire edit [--level N]` opens a level in the level editor.
#include "app/AutoplayRun.h"
#include "app/EditRun.h"
#include "app/Options.h"
#include "app/WindowedRun.h"
#include "ember/content/ContentDigest.h"
#include "ember/content/ContentLoadError.h"
#include "ember/content/ContentLoader.h"
#include "ember/content/ContentWatcher.h"
#include "ember/content/TypeReference.h"
#include "ember/core/Application.h"
#include "ember/core/Debug.h"
#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/StateHash.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/platform/Display.h"
#include "ember/platform/LibraryLog.h"
#include "ember/prefs/Prefs.h"
#include "ember/render/Window.h"
#include "ember/replay/GameState.h"
#include "ember/replay/ReplayError.h"
#include "ember/replay/ReplaySession.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Orvane::Core::SaveLoadManager;

std::filesystem::path ContentRoot(const Options& options, const std::string& asked) {
    if (!asked.empty()) return asked;
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("MELTFIRE_CONTENT_DIR"); env && *env) return env;
    return MELTFIRE_DEFAULT_CONTENT_DIR;
}

// What is wrong with a tree as a game to play: `validate` and a run judge it by this one verdict, so a file that
// one of them refuses stops the other too. What it can play but a designer should look at goes to `warnings`.
std::vector<std::string> TreeErrors(const std::filesystem::path& root, std::vector<std::string>& warnings) {
    std::vector<std::string> errors;
    // Without its game scene the tree cannot start a game; said as for any other missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(root / "scenes" / "Game.json")))
        errors.push_back("scenes/Game.json: missing file (looked in " + root.string() + ")");
    const std::vector<std::string> found = ember::ContentLoader::Validate(root, &warnings);
    errors.insert(errors.end(), found.begin(), found.end());
    return errors;
}

void PrintWarnings(std::FILE* to, const std::vector<std::string>& warnings) {
    for (const std::string& line : warnings) std::fprintf(to, "warning: %s\n", line.c_str());
}

int Validate(const std::filesystem::path& root) {
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "meltfire: no such folder: %s\n", root.string().c_str());
        return 2;
    }
    std::vector<std::string> warnings;
    const auto errors = TreeErrors(root, warnings);
    for (const std::string& line : errors) std::printf("%s\n", line.c_str());
    PrintWarnings(stdout, warnings);
    if (errors.empty())
        std::printf("%s: content is valid%s\n", root.string().c_str(),
                    warnings.empty()        ? ""
                    : warnings.size() == 1 ? ", with 1 warning"
                                           : (", with " + std::to_string(warnings.size()) + " warnings").c_str());
    return errors.empty() ? 0 : 2;
}

int Types(const std::string& name) {
    if (name.empty()) {
        std::printf("%s", ember::TypeReference::List().c_str());
        return 0;
    }
    const auto text = ember::TypeReference::Describe(name);
    if (!text) {
        std::fprintf(stderr, "meltfire: unknown type \"%s\" (meltfire types lists them all)\n", name.c_str());
        return 2;
    }
    std::printf("%s", text->c_str());
    return 0;
}

void PrintContentErrors(const std::vector<std::string>& errors) {
    for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
}

int CannotStart(const std::vector<std::string>& errors) {
    std::fprintf(stderr, "meltfire: the content is broken, so the game cannot start:\n");
    PrintContentErrors(errors);
    return 2;
}

// Between frames, at most twice a second: a changed tree is checked and played anew from the current level; a
// broken one is reported and the running level stays.
class ContentPoll {
public:
    explicit ContentPoll(const std::filesystem::path& root) : watcher_(root) {}
    void operator()() {
        const auto now = std::chrono::steady_clock::now();
        if (now < next_) return;
        next_ = now + std::chrono::milliseconds(500);
        if (!watcher_.Changed()) return;
        const std::vector<std::string> errors = watcher_.Reload();
        if (errors.empty()) {
            std::fprintf(stderr, "meltfire: content changed; level %d rebuilt\n", SaveLoadManager::GetLevel());
            return;
        }
        std::fprintf(stderr, "meltfire: the changed content is broken; the running level stays:\n");
        PrintContentErrors(errors);
    }

private:
    ember::ContentWatcher watcher_;
    std::chrono::steady_clock::time_point next_{};
};

// Every run that plays ends with one line on how far it got, the state it ended in and whether that was kept.
void PrintSummary(int frames, bool headless, uint64_t state) {
    const int level = SaveLoadManager::GetLevel();
    const int stored = SaveLoadManager::StoredLevel();
    std::string where = "saved level " + std::to_string(stored);
    if (!ember::Prefs::SavesToDisk())
        where = "level " + std::to_string(level) + ", progress not saved";
    else if (level != stored)
        where = "at level " + std::to_string(level) + ", " + where;
    std::printf("meltfire: %d frames%s (%.2f s of game time, state %s), %s\n", frames, headless ? " headless" : "",
                ember::Time::timeAsDouble(), ember::StateHash::Hex(state).c_str(), where.c_str());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto code = ParseOptions(argc, argv, options)) return *code;
    if (options.types) return Types(options.typeName);
    if (options.validate) return Validate(ContentRoot(options, options.validateDir));
    ember::Debug::SetVerbose(options.verbose);
    ember::LibraryLog::Install(options.verbose);
    if (options.edit) return RunEditor(options, ContentRoot(options, {}));

    if (!options.dataDir.empty()) ember::Application::SetPersistentDataPath(options.dataDir);
    ember::Application::QuitOnStopSignals();
    // A write past a file size limit fails and is reported, rather than killing the game unheard.
    std::signal(SIGXFSZ, SIG_IGN);
    ember::Random::InitState(options.seed);
    const std::filesystem::path content = ContentRoot(options, {});
    std::unique_ptr<ember::ReplaySession> replay;
    const std::filesystem::path data = ember::Application::persistentDataPath();
    if (!options.replay.empty()) {
        try {
            replay = std::make_unique<ember::ReplaySession>(
                ember::Replay::Read(options.replay, ember::ContentDigest::Of(content)));
        } catch (const ember::ReplayError& e) {
            std::fprintf(stderr, "meltfire: %s\n", e.what());
            return 2;
        }
        options.level = replay->replay().level;
        options.frames = static_cast<int>(replay->replay().frames);
    } else if (options.levels > 0 && options.dataDir.empty()) {
        // The built-in player's showcase starts from nothing on saves of its own; a player's are never its stage.
        ember::Prefs::OpenInMemory();
    } else if (ember::Prefs::Open(data / "prefs.sqlite3") == ember::Prefs::OpenResult::InUse) {
        // Two games on one set of saves would overwrite each other's progress; the second one stops.
        std::fprintf(stderr, "meltfire: another game is using the saved progress in %s; close it and start again\n",
                     data.string().c_str());
        return 1;
    }
    if (options.level > 0) SaveLoadManager::SetSessionLevel(options.level);
    if (!options.record.empty())
        replay = std::make_unique<ember::ReplaySession>(options.record, options.seed, options.level,
                                                        ember::ContentDigest::Of(content));
    std::vector<std::string> warnings;
    if (const auto errors = TreeErrors(content, warnings); !errors.empty()) return CannotStart(errors);
    PrintWarnings(stderr, warnings);
    // Without a window the game plays headless where it can, and says why (once the content is known to be
    // playable, so broken content opens no window); a screenshot draws offscreen.
    const bool wantsWindow = !options.headless && options.screenshot.empty();
    std::unique_ptr<ember::Window> window = wantsWindow ? OpenWindow(options) : nullptr;
    if (wantsWindow && !window && !ember::Display::HeadlessFallback()) return 1;
    const bool windowed = window || !options.screenshot.empty();
    ember::Application::SetHeadless(!windowed);
    ember::World world;
    try {
        ember::ContentLoader::LoadProjectSettings(content);
        ember::ContentLoader::RegisterScenes(content);
        ember::SceneManager::LoadScene("Game");
    } catch (const ember::ContentLoadError& e) {
        return CannotStart(e.errors());
    }
    // The built-in player waits for levels to play: a scene that builds or starts none would keep it waiting.
    if (options.autoplay && (!ember::FindObjectOfType<Orvane::Core::LevelManager>() ||
                             !ember::FindObjectOfType<Orvane::Core::GameManager>()))
        return CannotStart({"scenes/Game.json: the built-in player needs a LevelManager and a GameManager in the "
                            "game's scene, to build and start the levels it plays"});
    std::unique_ptr<ContentPoll> poll = options.watch ? std::make_unique<ContentPoll>(content) : nullptr;
    std::unique_ptr<AutoplayRun> autoplay = options.autoplay ? std::make_unique<AutoplayRun>(options) : nullptr;
    const auto frameSeconds = [&replay](double live) { return replay ? replay->BeginFrame(live) : live; };
    const auto betweenFrames = [&poll, &replay, &autoplay] {
        if (replay) replay->EndFrame();
        if (poll) (*poll)();
        if (autoplay) autoplay->BetweenFrames();
    };

    int played = 0;
    // How the run ends, after its last frame: in the browser, once the page's frames have stopped.
    const auto finish = [&options, &world, &replay, &autoplay, &played, windowed](int code) {
        autoplay.reset();
        const uint64_t state = ember::GameState::Hash(world);
        if (options.screenshot.empty()) PrintSummary(played, !windowed, state);
        if (replay && !replay->playing()) {
            try {
                replay->Finish(state);
            } catch (const ember::ReplayError& e) {
                std::fprintf(stderr, "meltfire: %s\n", e.what());
                code = 2;
            }
        } else if (replay && !replay->Finish(state)) {
            std::fprintf(stderr,
                         "meltfire: the replay ended in state %s after %d frames; the recording ended in %s after %u\n",
                         ember::StateHash::Hex(state).c_str(), played,
                         ember::StateHash::Hex(replay->replay().state).c_str(), replay->replay().frames);
            code = 1;
        }
        ember::Prefs::Close();
        return code;
    };
    if (windowed) return RunWindowed(options, std::move(window), world, frameSeconds, betweenFrames, played, finish);
    const double frameTime = 1.0 / options.fps;
    for (; (options.frames == 0 || played < options.frames) && !ember::Application::quitRequested(); ++played) {
        world.Step(frameSeconds(frameTime));
        betweenFrames();
    }
    return finish(0);
}
