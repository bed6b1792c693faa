// Content: loading a scene of 1,000 objects (the cost of a level start), and cloning a prefab of 100 objects under
// its root (the cost of a level or pool copy at run time).
#include "ember/content/ContentLoader.h"
#include "ember/core/Debug.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Groups of ten: a root whose button plays the group's sparks, the sparks, and eight coloured parts.
std::string Group(int g) {
    // The id prefix is unique to the group, so each button finds its own sparks: group 23 sits at
    // (3, 0, 2) and its button targets #g23_sparks.
    const std::string id = "g" + std::to_string(g);
    std::string json = R"({"id": ")" + id + R"(", "name": "Group )" + std::to_string(g) +
                       R"(", "transform": {"localPosition": [)" + std::to_string(g % 10) + ", 0, " +
                       std::to_string(g / 10) + R"(]}, "components": [{"type": "Button", "onClick": [{"target": "#)" +
                       id + R"(_sparks", "component": "ParticleSystem", "method": "Play"}]}], "children": [)";
    // Child 0 is the sparks object that the button refers to, and children 1 to 8 are parts
    // stacked at heights 1 to 8. With the root that makes ten objects, the figure both benchmarks
    // count on.
    for (int c = 0; c < 9; ++c) {
        if (c) json += ", ";
        json +=
            c == 0
                ? R"({"id": ")" + id +
                      R"(_sparks", "name": "Sparks", "components": [{"type": "ParticleSystem", "emissionRate": 10}]})"
                : R"({"name": "Part", "transform": {"localPosition": [0, )" + std::to_string(c) +
                      R"(, 0], "localScale": [0.5, 0.5, 0.5]}, "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": [0.8, 0.3, 0.1]}]})";
    }
    return json + "]}";
}

std::string Objects(int groups) {
    std::string all;
    // The separator goes before every group but the first, since JSON allows no trailing comma.
    for (int g = 0; g < groups; ++g) all += (g ? ", " : "") + Group(g);
    return all;
}

void BM_LoadScene1000Objects(benchmark::State& state) {
    ember::Debug::SetEchoToStderr(false);
    const std::string scene = R"({"objects": [)" + Objects(100) + "]}";
    // Each iteration gets a new world and loader, so no load meets objects left by the last one.
    // Manual timing leaves out building and tearing these down, and the scene text is already in
    // memory, so no scene file is read.
    for (auto _ : state) {
        ember::World world;
        ember::ContentLoader loader(std::filesystem::temp_directory_path());
        const auto start = std::chrono::steady_clock::now();
        loader.LoadSceneText("scenes/Bench.json", scene);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!loader.errors().empty()) state.SkipWithError(loader.errors().front().c_str());
        benchmark::DoNotOptimize(world.RootObjects().size());
    }
}
BENCHMARK(BM_LoadScene1000Objects)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_InstantiatePrefab100Objects(benchmark::State& state) {
    ember::Debug::SetEchoToStderr(false);
    // The process id in the name keeps two runs at the same time from sharing a directory.
    const auto root = std::filesystem::temp_directory_path() / ("meltfire-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "prefabs");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader opens it.
    std::ofstream(root / "prefabs/Level.json") << R"({"root": {"name": "Level", "children": [)" + Objects(10) + "]}}";

    ember::World world;
    ember::ContentLoader loader(root);
    ember::GameObject* level = loader.LoadPrefab("prefabs/Level");
    // The copies are made from the loaded prefab in memory, so the directory can go at once, also
    // when loading failed.
    std::filesystem::remove_all(root);
    if (!level) {
        state.SkipWithError(loader.errors().empty() ? "no prefab" : loader.errors().front().c_str());
        return;
    }
    // Only Instantiate is timed. The copy is destroyed immediately because this world is never
    // stepped, and the object count must not grow from one iteration to the next.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ember::GameObject& copy = ember::Instantiate(*level);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ember::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_InstantiatePrefab100Objects)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
