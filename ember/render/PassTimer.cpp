/*
 * Measures how long each rendering pass takes and keeps averages over frames. Begin and End
 * bracket one pass at a time, EndFrame moves the frame's times into running sums, and Take divides
 * these by the frames counted and clears them. SetEnabled picks GL queries or a CPU clock around
 * glFinish. Timing needs the GL context current.
 */
#include "ember/render/PassTimer.h"

#include "ember/platform/Gl.h"
#include "ember/platform/GlFlavour.h"

#include <cstring>

namespace ember {

#ifdef GL_TIME_ELAPSED
namespace {
// A software rasteriser works on the CPU when the frame is flushed, after its commands were queued: the CPU time of
// a finished pass is its true cost there.
bool SoftwareRasteriser() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "SwiftShader"));
}
} // namespace
#endif

PassTimer::~PassTimer() {
    // No query names exist until timing is first enabled with GL queries, so an unused timer makes
    // no GL call here.
    if (queriesMade_) glDeleteQueries(RenderStats::kPassCount, queries_.data());
}

void PassTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) return;
#ifdef GL_TIME_ELAPSED
    gpu_ = !GlFlavour::Current().embedded && !SoftwareRasteriser();
#endif
    if (gpu_ && !queriesMade_) {
        glGenQueries(RenderStats::kPassCount, queries_.data());
        queriesMade_ = true;
    }
    // The result is thrown away: this only clears the sums, so averages start from here.
    Take();
}

void PassTimer::Begin(RenderStats::Pass pass) {
    if (!enabled_) return;
    current_ = pass;
    ran_[pass] = true;
#ifdef GL_TIME_ELAPSED
    if (gpu_) return glBeginQuery(GL_TIME_ELAPSED, queries_[pass]);
#endif
    // Earlier work is waited for first, or its time would count towards this pass.
    glFinish();
    started_ = std::chrono::steady_clock::now();
}

void PassTimer::End() {
    if (!enabled_ || current_ < 0) return;
#ifdef GL_TIME_ELAPSED
    if (gpu_) {
        glEndQuery(GL_TIME_ELAPSED);
        current_ = -1;
        return;
    }
#endif
    glFinish();
    frameMs_[current_] +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_).count();
    current_ = -1;
}

void PassTimer::EndFrame(long long shadowTexels, int sceneWidth, int sceneHeight) {
    if (!enabled_) return;
    for (int pass = 0; pass < RenderStats::kPassCount; ++pass) {
#ifdef GL_TIME_ELAPSED
        if (gpu_ && ran_[pass]) {
            GLuint64 nanoseconds = 0;
            // This waits until the result is ready; ran_ keeps out queries not begun this frame.
            // 2,500,000 ns become 2.5 ms.
            glGetQueryObjectui64v(queries_[pass], GL_QUERY_RESULT, &nanoseconds);
            frameMs_[pass] = static_cast<double>(nanoseconds) * 1e-6;
        }
#endif
        sums_[pass] += frameMs_[pass];
        frameMs_[pass] = 0;
        ran_[pass] = false;
    }
    ++stats_.frames;
    stats_.shadowRedraws += shadowTexels > 0 ? 1 : 0;
    shadowTexels_ += static_cast<double>(shadowTexels);
    stats_.sceneWidth = sceneWidth;
    stats_.sceneHeight = sceneHeight;
}

RenderStats PassTimer::Take() {
    RenderStats taken = stats_;
    taken.gpuTimed = gpu_;
    for (int pass = 0; pass < RenderStats::kPassCount; ++pass)
        taken.milliseconds[pass] = taken.frames ? sums_[pass] / taken.frames : 0.0;
    taken.shadowTexels = taken.frames ? shadowTexels_ / taken.frames : 0.0;
    stats_ = RenderStats{};
    sums_ = {};
    shadowTexels_ = 0;
    return taken;
}

} // namespace ember
