/*
 * Runs the level editor's window loop, with play sessions nested inside it. RunEditor loads the
 * project settings and the game scene, has LevelFile turn the wanted number into a content path,
 * then draws the editor frame by frame until it is told to quit. A play request hands control to
 * Play, which builds a world and a window of its own and gives control back when that run ends.
 * Missing settings or an unresolved level return 2, an exception from the window or the loop
 * returns 1.
 */
#include "app/EditRun.h"

#include "app/WindowedRun.h"
#include "ember/content/ContentLoadError.h"
#include "ember/content/ContentLoader.h"
#include "ember/content/LoadedContent.h"
#include "ember/core/Application.h"
#include "ember/core/Random.h"
#include "ember/core/SceneManager.h"
#include "ember/core/World.h"
#include "ember/editor/LevelEditor.h"
#include "ember/platform/FrameLoop.h"
#include "ember/prefs/Prefs.h"
#include "ember/render/Renderer.h"
#include "ember/render/SceneRenderer.h"
#include "ember/render/Window.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Clock = ember::FrameLoop::Clock;

constexpr int kEditorWidth = 1440;
constexpr int kEditorHeight = 900;
// Integer division makes this 16666 microseconds, a pace of about 60 frames a second.
constexpr auto kFrame = std::chrono::microseconds(1000000 / 60);

void PrintErrors(const std::vector<std::string>& errors) {
    for (const std::string& line : errors) std::fprintf(stderr, "%s\n", line.c_str());
}

// The level's file, found through the game scene's catalogue the way the game picks a level's content.
std::string LevelFile(const ember::World& world, int number, std::string& problem) {
    // A failure returns an empty path and leaves its cause in `problem`, which the caller prints.
    const auto* levels = world.FindObjectOfType<Orvane::Core::LevelManager>(true);
    if (!levels || levels->AllLevels().empty()) {
        problem = "scenes/Game.json has no level catalogue (LevelManager.allLevels) to open a level from";
        return {};
    }
    const int count = static_cast<int>(levels->AllLevels().size());
    int index = 0;
    try {
        // LevelIndex decides which entry a number plays, so the editor opens the same one as the
        // game; a number it refuses arrives as out_of_range and becomes the problem text.
        index = Orvane::Core::LevelManager::LevelIndex(number, count, levels->TutorialLevels());
    } catch (const std::out_of_range& e) {
        problem = e.what();
        return {};
    }
    const ember::GameObject* content = levels->AllLevels()[static_cast<std::size_t>(index)].Get();
    // An entry with no object and an object with no known file both end as a null path, so the one
    // test below covers them.
    const std::string* path =
        content ? ember::World::Current().Service<ember::LoadedContent>().PathOf(*content) : nullptr;
    if (!path) {
        // The index counts from 0 and the message from 1: index 4 is reported as entry 5.
        problem = "the catalogue's entry " + std::to_string(index + 1) + " names no level file";
        return {};
    }
    // A number past the end is not an error once LevelIndex has mapped it. With 10 levels, asking
    // for 12 opens the mapped file, and this notice says which one, since edits to it also change
    // the lower-numbered level.
    if (number > count)
        std::fprintf(stderr, "meltfire: the catalogue has %d levels; level %d plays %s, which opens\n", count, number,
                     path->c_str());
    return *path;
}

// The level as it stands in the editor, played from its start in a game window, as `--level` would play it; the
// saved progress is not touched, and closing the window (or Ctrl+Q) comes back.
void Play(const Options& options, const std::filesystem::path& content) {
    // Works on a copy, so the editor keeps its own options. A --windowed size belongs to the
    // editor's window, zero frames lets the game run until it is quit, and an empty screenshot
    // name keeps RunWindowed on its paced path with a visible window.
    Options play = options;
    play.windowWidth = ember::Window::kDefaultWidth;
    play.windowHeight = ember::Window::kDefaultHeight;
    play.frames = 0;
    play.screenshot.clear();
    // Level 0 means none was named and becomes 1, the same choice RunEditor makes for the file, so
    // the level played is the level being edited.
    Orvane::Core::SaveLoadManager::SetSessionLevel(options.level > 0 ? options.level : 1);
    {
        // The block around this world ends it before the quit request is cleared below.
        ember::World game;
        try {
            ember::ContentLoader::LoadProjectSettings(content);
            ember::ContentLoader::RegisterScenes(content);
            ember::SceneManager::LoadScene("Game");
        } catch (const ember::ContentLoadError& e) {
            std::fprintf(stderr, "meltfire: the level cannot be played as it stands:\n");
            PrintErrors(e.errors());
            return;
        }
        std::unique_ptr<ember::Window> window = OpenWindow(play);
        if (!window) return;
        int played = 0;
        // Frame times and the exit code pass through unchanged, and nothing runs between frames.
        // The code is dropped here: RunWindowed prints a drawing failure itself, and the editor
        // carries on.
        RunWindowed(
            play, std::move(window), game, [](double seconds) { return seconds; }, [] {}, played,
            [](int code) { return code; });
    }
    // The editor's loop tests this same request, so a quit meant for the game would close the
    // editor too if it stayed set.
    ember::Application::ResetQuit();
    Orvane::Core::SaveLoadManager::SetSessionLevel(0);
}

} // namespace

int RunEditor(const Options& options, const std::filesystem::path& content) {
    if (!options.dataDir.empty()) ember::Application::SetPersistentDataPath(options.dataDir);
    ember::Application::SetHeadless(false);
    ember::Application::QuitOnStopSignals();
    ember::Random::InitState(options.seed);
    try {
        ember::ContentLoader::LoadProjectSettings(content);
    } catch (const ember::ContentLoadError& e) {
        std::fprintf(stderr, "meltfire: the editor needs the project settings:\n");
        PrintErrors(e.errors());
        return 2;
    }
    // Nothing played from the editor reaches the saved progress.
    ember::Prefs::OpenInMemory();
    ember::World world;
    world.Freeze();
    // A broken tree still opens: its problems are what the designer has come to mend.
    ember::ContentLoader scene(content);
    scene.LoadScene("scenes/Game.json");
    std::string problem;
    const std::string path = LevelFile(world, options.level > 0 ? options.level : 1, problem);
    if (path.empty()) {
        std::fprintf(stderr, "meltfire: cannot open a level: %s\n", problem.c_str());
        return 2;
    }
    // Used below without a null test: LevelFile gives a path only after finding a LevelManager in
    // this same world.
    const auto* levels = world.FindObjectOfType<Orvane::Core::LevelManager>(true);
    try {
        // The size fields always hold a value, by default the game's 540 by 960, so only
        // windowGiven tells whether the user chose one for the editor.
        ember::Window window("Meltfire level editor: " + path, options.windowGiven ? options.windowWidth : kEditorWidth,
                             options.windowGiven ? options.windowHeight : kEditorHeight);
        // Held by pointer so that it can be dropped for a play session and built again. The window
        // is declared first and so outlives it.
        auto renderer = std::make_unique<ember::Renderer>(window);
        ember::LevelEditor::StyleGui();
        ember::LevelEditor editor(content, path, "Level " + std::to_string(options.level > 0 ? options.level : 1),
                                  levels->LevelHolder());
        editor.Attach(window);
        ember::SceneRenderer view;
        std::printf("meltfire: editing %s\n", (path + ".json").c_str());
        std::fflush(stdout);
        Clock::time_point next = Clock::now();
        while (!ember::Application::quitRequested()) {
            // Drawn before its first events, so the view is laid out when the first click comes.
            renderer->BeginGui();
            renderer->Draw(editor.Frame(view));
            window.SwapBuffers();
            const ember::LevelEditor::Request request = editor.TakeRequest();
            if (request == ember::LevelEditor::Request::Quit) break;
            if (request == ember::LevelEditor::Request::Play) {
                // One renderer at a time: the game's window has its own while the editor's waits hidden.
                renderer.reset();
                window.Hide();
                std::printf("meltfire: playing %s as it stands; close its window or press Ctrl+Q to come back\n",
                            (path + ".json").c_str());
                std::fflush(stdout);
                Play(options, content);
                std::printf("meltfire: back in the editor\n");
                std::fflush(stdout);
                window.Show();
                // The order matters: the window is made current before its new renderer is built,
                // and only then are the GUI style and the editor's attachment set up again, as at
                // the start.
                window.MakeCurrent();
                renderer = std::make_unique<ember::Renderer>(window);
                ember::LevelEditor::StyleGui();
                editor.Attach(window);
                // The old deadline dates from before the play session, so pacing starts afresh.
                next = Clock::now();
            }
            for (const ember::WindowEvent& event : window.PumpEvents())
                if (event.kind == ember::WindowEvent::Kind::Quit) editor.AskToQuit();
            next += kFrame;
            // A late frame moves the deadline to now, so no burst of short frames follows. After a
            // 50 ms frame the deadline would lie about 33 ms in the past, and the next two frames
            // would otherwise run without a wait.
            if (next < Clock::now()) next = Clock::now();
            ember::FrameLoop::WaitUntil(next);
        }
        // Matters most when the application's own quit ended the loop, as the editor was not asked
        // then.
        if (editor.level().Unsaved())
            std::fprintf(stderr, "meltfire: %s was left with changes that are not saved\n",
                         editor.level().file().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meltfire: the editor cannot go on: %s\n", e.what());
        return 1;
    }
    ember::Prefs::Close();
    return 0;
}
