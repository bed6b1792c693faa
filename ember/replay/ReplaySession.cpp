/*
 * Records a run or plays one back through the same three calls, with frame_ as the shared frame
 * counter. When recording, BeginFrame and EndFrame append to replay_ only what changed, and Finish
 * writes it out. When playing, BeginFrame applies the records due at frame_, and Finish compares
 * the outcome. Each BeginFrame needs its EndFrame, which moves the counter on.
 */
#include "ember/replay/ReplaySession.h"

#include "ember/camera/Screen.h"
#include "ember/core/Random.h"
#include "ember/input/Input.h"
#include "ember/input/ReplayInput.h"
#include "ember/prefs/Prefs.h"

#include <bit>

namespace ember {

namespace {

// Exact, unlike Vector2's ==: a report that moved by a hair is a change to keep.
bool Same(Vector2 a, Vector2 b) {
    // Comparing bits tells 0.0 from -0.0 and finds a NaN equal to itself.
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

bool Same(const InputSnapshot& a, const InputSnapshot& b) {
    if (!Same(a.mousePosition, b.mousePosition) || a.mouseButtons != b.mouseButtons || a.keys != b.keys ||
        a.contacts.size() != b.contacts.size())
        return false;
    // Contacts are compared by position in the list, so the same fingers in another order count as
    // a change.
    for (size_t i = 0; i < a.contacts.size(); ++i) {
        const PointerContact& x = a.contacts[i];
        const PointerContact& y = b.contacts[i];
        if (x.id != y.id || x.state != y.state || !Same(x.position, y.position)) return false;
    }
    return true;
}

} // namespace

ReplaySession::ReplaySession(std::filesystem::path file, uint32_t seed, int level, uint64_t content)
    : file_(std::move(file)), playing_(false) {
    replay_.seed = seed;
    replay_.level = level;
    replay_.content = content;
    replay_.store = Prefs::Entries();
}

ReplaySession::ReplaySession(Replay replay) : replay_(std::move(replay)), playing_(true) {
    Random::InitState(replay_.seed);
    // Must come before SetEntries, so that the recorded entries land in the in-memory store.
    Prefs::OpenInMemory();
    Prefs::SetEntries(replay_.store);
}

double ReplaySession::BeginFrame(double live) {
    if (!playing_) {
        // Frame times of 0.25, 0.25 and 0.5 leave records at frames 0 and 2 only; playback keeps
        // 0.25 for frame 1. Frame 0 is recorded regardless, as Parse demands it.
        if (frame_ == 0 || std::bit_cast<uint64_t>(live) != std::bit_cast<uint64_t>(seconds_))
            replay_.times.push_back({frame_, live});
        seconds_ = live;
        const Replay::ScreenSize& last = replay_.screens.empty() ? Replay::ScreenSize{} : replay_.screens.back();
        if (frame_ == 0 || last.width != Screen::width() || last.height != Screen::height())
            replay_.screens.push_back({frame_, Screen::width(), Screen::height()});
        return live;
    }
    if (frame_ == 0) Input::UseSource<ReplayInput>(replay_.inputs);
    // Matches on equality, so a skipped frame number would leave the cursor stuck at its record.
    for (; nextTime_ < replay_.times.size() && replay_.times[nextTime_].frame == frame_; ++nextTime_)
        seconds_ = replay_.times[nextTime_].seconds;
    for (; nextScreen_ < replay_.screens.size() && replay_.screens[nextScreen_].frame == frame_; ++nextScreen_)
        Screen::SetResolution(replay_.screens[nextScreen_].width, replay_.screens[nextScreen_].height);
    return seconds_;
}

void ReplaySession::EndFrame() {
    if (!playing_) {
        const InputSnapshot& now = Input::snapshot();
        // last_ starts as a default snapshot; a run that opens with such a report records no input
        // until something changes.
        if (!Same(now, last_)) {
            replay_.inputs.push_back({frame_, now});
            last_ = now;
        }
    }
    ++frame_;
}

bool ReplaySession::Finish(uint64_t state) {
    // Both the length and the final state must agree.
    if (playing_) return frame_ == replay_.frames && state == replay_.state;
    replay_.frames = frame_;
    replay_.state = state;
    replay_.Write(file_);
    return true;
}

} // namespace ember
