/*
 * Times single-float writes to a preferences database in a fresh temporary folder, which is
 * deleted at the end.
 */
#include "ember/prefs/Prefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The wallet's write: one float under one key, each set committed to a real file before the next.
void BM_PrefsSetFloat(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable and afterwards
    // holds the real folder name.
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const fs::path folder = pattern;
    ember::Prefs::Open(folder / "prefs.sqlite3");
    float balance = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ember::Prefs::SetFloat("Player Currency", balance);
        // A new balance each time, so no write repeats the stored value.
        balance += 1.5f;
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["us_per_set"] = elapsed.count() / static_cast<double>(state.iterations());
    // The store is closed before its folder is removed.
    ember::Prefs::Close();
    fs::remove_all(folder);
}
BENCHMARK(BM_PrefsSetFloat)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
