#include "ember/platform/LibraryLog.h"

#include <SDL.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace ember {

namespace {

std::atomic<bool> printing = false;

void FromSdl(void*, int, SDL_LogPriority, const char* message) {
    if (printing) std::fprintf(stderr, "[SDL] %s\n", message);
}

#ifndef __EMSCRIPTEN__
// ALSA's error handler, as alsa/error.h declares it; the library is SDL's to load, so it is reached by name.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);

void FromAlsa(const char*, int, const char*, int err, const char* format, ...) {
    if (!printing) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "[ALSA] %s%s%s\n", text, err ? ": " : "", err ? std::strerror(err < 0 ? -err : err) : "");
}

// The handler is ALSA's global state: the library stays loaded, so SDL's own load and unload keep it.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(FromAlsa);
}
#endif

} // namespace

void LibraryLog::Install(bool print) {
    printing = print;
    static bool installed = false;
    if (installed) return;
    installed = true;
    SDL_LogSetOutputFunction(FromSdl, nullptr);
#ifndef __EMSCRIPTEN__
    QuietAlsa();
#endif
}

} // namespace ember
