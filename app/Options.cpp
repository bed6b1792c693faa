/*
 * Turns the command line into an Options value with the CLI11 library. ParseOptions declares the
 * options and subcommands with their checks, parses once straight into the caller's struct, then
 * tests what those checks cannot: a finite skill and a window size split from its text. Failures
 * there throw the library's own error type, so they share one way out with bad values found by the
 * parser. The fps, autoplay and subcommand flags are filled in last, once everything has passed.
 */
#include "app/Options.h"

#include "ember/core/WholeFile.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <regex>

namespace {

// Checked before the run starts, so a run that could not keep its picture or recording does not start; a name
// that looks like a flag is a missing value, not a file to write.
std::function<std::string(const std::string&)> OutputFile(const std::string& expected) {
    // CLI11 takes an empty string as a pass and other text as the error. The expected text is
    // captured by value because the check runs during the parse, long after this function has
    // returned.
    return [expected](const std::string& file) -> std::string {
        if (file.empty() || file.front() == '-') return "expected " + expected + ", got '" + file + "'";
        return ember::WholeFile::Problem(file);
    };
}

// An empty name given on purpose would quietly mean the default (a folder, the game's own tree) or nothing at all.
std::function<std::string(const std::string&)> NotEmpty(const std::string& expected) {
    return [expected](const std::string& value) { return value.empty() ? "expected " + expected + ", got ''" : ""; };
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Meltfire: melt the arena, feed the minigun, stop the wave."};
    // Both macros must expand to string literals, as they are joined to their neighbours at
    // compile time.
    app.set_version_flag("--version", "meltfire " MELTFIRE_VERSION " (build " MELTFIRE_BUILD_NO ")");
    // Kept as text because one argument fills two fields. It is bound by reference, so it has to
    // live until the parse is done.
    std::string windowed;
    app.add_flag("--headless", options.headless, "Run without a window, with a fixed frame time of 1/fps");
    app.add_option("--frames", options.frames,
                   "Stop after this many frames (0: run until quit; a screenshot is taken after at least one)")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    app.add_option("--screenshot", options.screenshot, "Draw offscreen and write a PNG of the last frame to FILE")
        ->type_name("FILE")
        ->check(OutputFile("a PNG file name"));
    app.add_option("--seed", options.seed, "Seed of the shared random generator")
        ->check(CLI::Range(uint32_t{0}, std::numeric_limits<uint32_t>::max()));
    // The option is kept so its count can be read after the parse: the value alone cannot tell
    // `--fps 60` from the default of 60.
    CLI::Option* fps =
        app.add_option("--fps", options.fps,
                       "Frames per second (1..1000): the window's pace, or the fixed frame time of a headless or "
                       "screenshot run")
            ->check(CLI::Range(1, 1000));
    // Only an empty name is refused here; unlike --content, the folder need not exist yet.
    app.add_option("--data-dir", options.dataDir, "Folder for saved progress (prefs.sqlite3)")
        ->type_name("DIR")
        ->check(NotEmpty("a folder"));
    app.add_option("--content", options.contentDir, "Content folder (default: the game's own)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    CLI::Option* windowedOption =
        app.add_option("--windowed", windowed, "Window size in pixels, e.g. 540x960")->type_name("WxH");
    // The field's default of 0 lies outside the accepted range, so 0 can only mean that no scale
    // was given.
    app.add_option("--render-scale", options.renderScale,
                   "Draw the world at this share of the window's size (0.3..1), then stretch it; the default is 1 on "
                   "the desktop and automatic in the browser")
        ->check(CLI::Range(0.3f, 1.0f));
    app.add_flag("--stats", options.stats,
                 "In a window: time each drawing pass and print a line of milliseconds per pass every two seconds");
    // Starting the range at 1 keeps 0 free to mean that no level was named.
    app.add_option("--level", options.level,
                   "Start at this level of the catalogue; the saved level changes only when it is won")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_flag("--watch", options.watch,
                 "Reload changed content files while playing and rebuild the current level; a broken change is "
                 "reported and the running level stays");
    CLI::Option* record =
        app.add_option("--record", options.record, "Record the run's seed, content and input into a replay FILE")
            ->type_name("FILE")
            ->check(OutputFile("a replay file name"));
    // Options that would compete with what the recording fixes are refused beside it. CLI11 looks
    // the names up at once, so --seed, --level and --frames must be added before this option.
    app.add_option("--replay", options.replay,
                   "Play a recorded run again, with its seed, saves and input, and check it ends as it did")
        ->type_name("FILE")
        ->check(NotEmpty("a replay file"))
        ->excludes(record)
        ->excludes("--seed")
        ->excludes("--level")
        ->excludes("--frames");
    // The value may be left out: a bare `--autoplay` takes the default text and plays at 1, while
    // `--autoplay 0.5` plays at 0.5. Both raise the option's count, which is what switches
    // autoplay on below.
    CLI::Option* autoplay = app.add_option("--autoplay", options.autoplaySkill,
                                           "Let the built-in player play, at SKILL from 0 to 1 (default 1)")
                                ->type_name("[SKILL]")
                                ->expected(0, 1)
                                ->default_str("1")
                                ->check(CLI::Range(0.0f, 1.0f))
                                // A replay holds the player's input already.
                                ->excludes("--replay");
    // Refused without --autoplay. Leaving it out keeps the field at 0, which sets no limit.
    app.add_option("--levels", options.levels, "With --autoplay: play this many levels, report each and stop")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()))
        ->needs(autoplay);
    app.add_flag("--verbose", options.verbose,
                 "Also print the game's log lines and what SDL and the sound system report");
    // No subcommand is required, so the three parsed flags read at the end may all be false.
    CLI::App* validate = app.add_subcommand("validate", "Check a content tree and print every error");
    validate->add_option("dir", options.validateDir, "Content folder (default: the game's own)")
        ->check(NotEmpty("a content folder"));
    CLI::App* types = app.add_subcommand("types", "Print the content types, or one type's fields, methods and rules");
    types->add_option("type", options.typeName, "A type name, such as LevelManager")->check(NotEmpty("a type name"));
    CLI::App* edit = app.add_subcommand("edit", "Open a level of the catalogue in the level editor");
    // Writes the same field as the main --level, so a level given before or after the command ends
    // up in one place.
    edit->add_option("--level", options.level, "The level's number in the catalogue (default 1)")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    // --content, --windowed and --data-dir read the same after the command as before it.
    edit->fallthrough();
    try {
        app.parse(argc, argv);
        // The range check lets a NaN through, as every comparison with it is false.
        if (!std::isfinite(options.autoplaySkill))
            throw CLI::ValidationError("--autoplay",
                                       "expected a skill from 0 to 1, got " + std::to_string(options.autoplaySkill));
        // Without this test the empty default text would fail the pattern on each run that names
        // no size.
        if (windowedOption->count() > 0) {
            std::smatch m;
            // The whole text must match, and five digits at most keep each side within what stoi
            // can hold. The pattern alone is not enough: `50x960` matches it, then fails the lower
            // limit of 64.
            if (!std::regex_match(windowed, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
                throw CLI::ValidationError("--windowed", "expected WxH such as 540x960, got '" + windowed + "'");
            options.windowGiven = true;
            options.windowWidth = std::stoi(m[1]);
            options.windowHeight = std::stoi(m[2]);
            if (options.windowWidth < 64 || options.windowHeight < 64 || options.windowWidth > 16384 ||
                options.windowHeight > 16384)
                throw CLI::ValidationError("--windowed",
                                           "each side must be 64 to 16384 pixels, got '" + windowed + "'");
        }
    } catch (const CLI::CallForHelp& e) {
        // Help and version requests derive from ParseError, so they are caught first; otherwise
        // --help would be printed as an error and return 2. The library's exit prints the text and
        // gives 0.
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "meltfire: %s\n", e.what());
        return 2;
    }
    options.fpsGiven = fps->count() > 0;
    options.autoplay = autoplay->count() > 0;
    options.validate = validate->parsed();
    options.types = types->parsed();
    options.edit = edit->parsed();
    return std::nullopt;
}
