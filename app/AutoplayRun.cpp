/*
 * Turns a run into scripted play and keeps its tally. BetweenFrames is the heartbeat: it takes a
 * finished level from the watch, hands it to Report, asks for the quit once enough results are
 * stored, then lets the player act. The stored results decide when to stop and feed the summary
 * the destructor prints.
 */
#include "app/AutoplayRun.h"

#include "ember/core/Application.h"
#include "ember/core/Time.h"
#include "ember/input/Input.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string Line(const LevelResult& r) {
    char line[256];
    // The size passed in bounds the write, so a very long reason is cut short.
    std::snprintf(line, sizeof line,
                  "level %d: %s, melted %.1f / %.1f, bullets %d fired %d landed, %s%s%s, balance %.2f, %.1f s", r.level,
                  r.quotaReached ? "quota reached" : "time is up", r.melted, r.quota, r.fired, r.landed,
                  r.won ? "won" : "lost", r.won ? "" : ": ", r.reason.c_str(), r.balance, r.seconds);
    return line;
}

} // namespace

AutoplayRun::AutoplayRun(const Options& options)
    : levels_(options.levels), terminal_(isatty(STDOUT_FILENO) != 0),
      player_(ember::Input::UseSource<ember::ScriptedInput>(), options.autoplaySkill, options.seed),
      began_(std::chrono::steady_clock::now()) {}

AutoplayRun::~AutoplayRun() {
    if (levels_ > 0) Summary();
}

void AutoplayRun::BetweenFrames() {
    if (const auto result = watch_.AfterFrame()) Report(*result);
    // Tested after Report has stored the result, so the last level is printed before the quit is
    // asked for.
    if (levels_ > 0 && static_cast<int>(results_.size()) >= levels_) ember::Application::Quit();
    player_.Act();
}

void AutoplayRun::Report(const LevelResult& result) {
    results_.push_back(result);
    if (levels_ <= 0) return;
    const int done = static_cast<int>(results_.size());
    if (!terminal_) {
        std::printf("%s\n", Line(result).c_str());
        std::fflush(stdout);
        return;
    }
    constexpr int kWidth = 30;
    // Integer division rounds down: 3 of 7 levels gives 90 / 7 = 12 marks and 18 dots.
    const int filled = done * kWidth / levels_;
    // The cursor stays on the bar's line, so the next report clears that bar and writes its level
    // there.
    std::printf("\r\033[K%s\n[%s%s] %d/%d", Line(result).c_str(), std::string(filled, '#').c_str(),
                std::string(kWidth - filled, '.').c_str(), done, levels_);
    if (done == levels_) std::printf("\n");
    std::fflush(stdout);
}

void AutoplayRun::Summary() const {
    int won = 0;
    for (const LevelResult& r : results_) won += r.won ? 1 : 0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
    std::printf("autoplay: %d of %zu levels won, %.1f s of game time in %.1f s (%.0f game seconds per second)\n", won,
                results_.size(), ember::Time::timeAsDouble(), wall,
                wall > 0 ? ember::Time::timeAsDouble() / wall : 0.0);
}
