// Frames drawn offscreen at the portrait default size: 2,000 lit cubes (a baseline), and a large arena of the game's
// own models with fire, smoke and sparks, as a big level shows it (the goal: within 16.7 ms, 60 frames a second).
// On a machine without a GPU this measures Mesa's software GL.
#include "ember/content/ContentLoader.h"
#include "ember/core/World.h"
#include "ember/mesh/Mesh.h"
#include "ember/render/Renderer.h"
#include "ember/render/Window.h"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 80;
constexpr float kSpacing = 1.5f;

// A frame under a sky with linear fog, seen from `eye`.
ember::RenderFrame Outdoors(glm::ivec2 size, glm::vec3 eye, glm::vec3 target, float fieldOfView, glm::vec4 fogColor,
                            float fogStart, float fogEnd) {
    ember::RenderFrame frame;
    // View and projection must both be left-handed, with z growing away from the eye; the NO
    // variant keeps clip depth in OpenGL's -1 to 1 range.
    frame.view = glm::lookAtLH(eye, target, glm::vec3(0, 1, 0));
    // The far plane lies 80 units past the end of the fog, at 200 for the cubes and 122 for the
    // arena, so distant geometry fades into the fog colour before it is clipped.
    frame.projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfView), float(size.x) / float(size.y), 0.3f, fogEnd + 80.0f);
    frame.skybox = ember::RenderFrame::Skybox{};
    frame.fog = {true, ember::RenderFrame::FogMode::Linear, fogColor, fogStart, fogEnd};
    return frame;
}

ember::RenderFrame FieldOfCubes(glm::ivec2 size) {
    ember::RenderFrame frame =
        Outdoors(size, {0.0f, 18.0f, -14.0f}, {0.0f, 0.0f, 30.0f}, 60.0f, {0.75f, 0.85f, 0.95f, 1.0f}, 40.0f, 120.0f);
    // The fixed seed gives runs of one build the same scene, so their timings can be compared.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The integer division gives 12, which centres the 25 columns on x = 0, from -18 to
            // 18, while the 80 rows run from z = 0 to 118.5.
            const glm::vec3 at((column - kColumns / 2) * kSpacing, 0.5f, row * kSpacing);
            const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), at), unit(random) * 6.2831853f,
                                                glm::vec3(0.0f, 1.0f, 0.0f));
            frame.meshes.push_back({ember::PrimitiveMesh::Kind::Cube, 0.0f, model,
                                    glm::vec4(unit(random), unit(random), unit(random), 1.0f)});
        }
    }
    return frame;
}

// Draws `frame` over and over into an offscreen window, reporting the milliseconds per finished frame.
void DrawFrames(benchmark::State& state, const std::function<ember::RenderFrame(glm::ivec2)>& build) {
    // SDL reads this variable when its video starts, so it must be set before the window is made;
    // the 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The optional lets the window be built inside the try yet outlive it. Declared before the
    // renderer, it is also destroyed after it.
    std::optional<ember::Window> window;
    try {
        window.emplace("RenderBench");
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    ember::Renderer renderer(*window);
    // The scene is built once, outside the timed loop, so only drawing is measured; the window
    // must exist first because the aspect ratio comes from its drawable size.
    const ember::RenderFrame frame = build(window->DrawableSize());
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        renderer.Draw(frame);
        window->SwapBuffers();
    }
    // Waits for the warm-up frames, so that work still queued from them is not charged to the
    // first timed one.
    renderer.Finish();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer.Draw(frame);
        // Without this wait an iteration could time only the queuing of commands, not the drawing
        // itself.
        renderer.Finish();
        window->SwapBuffers();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    // kAvgIterations divides the total by the iteration count: 500 ms over 50 iterations is
    // reported as 10.
    state.counters["ms_per_frame"] = benchmark::Counter(elapsed.count(), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(frame.meshes.size());
    double vertices = 0.0;
    // Counts per draw, not per distinct mesh: a model placed 32 times adds its vertices 32 times.
    // A draw without an asset counts its primitive shape instead.
    for (const ember::RenderFrame::MeshDraw& draw : frame.meshes)
        vertices +=
            static_cast<double>((draw.asset ? *draw.asset : ember::PrimitiveMesh::Get(draw.mesh)).positions.size());
    state.counters["vertices"] = vertices;
    state.counters["particles"] = static_cast<double>(frame.particles.size() + frame.glowParticles.size());

    // Pass by pass, with the last mesh (the machine, in the arena) moving as in play, so the shadow map is drawn
    // every frame.
    ember::RenderFrame moving = frame;
    // Switched on only after the timed loop, so that gathering the statistics cannot affect
    // ms_per_frame.
    renderer.SetStatsEnabled(true);
    for (int i = 0; i < 30; ++i) {
        // The guard is needed because back() on an empty vector is undefined. Each step is 0.01
        // along the mesh's own turned x axis, 0.3 over the 30 frames.
        if (!moving.meshes.empty())
            moving.meshes.back().model = glm::translate(moving.meshes.back().model, glm::vec3(0.01f, 0.0f, 0.0f));
        renderer.Draw(moving);
        window->SwapBuffers();
    }
    const ember::RenderStats stats = renderer.TakeStats();
    for (int pass = 0; pass < ember::RenderStats::kPassCount; ++pass)
        state.counters[std::string(ember::RenderStats::kPassNames[pass]) + "_ms"] = stats.milliseconds[pass];
}

void BM_RenderFrame2000(benchmark::State& state) { DrawFrames(state, FieldOfCubes); }

// A 40 x 60 m arena seen from the melting camera: 160 meltables of five kinds, 24 obstacles, the machine at its
// top level, 30 soldiers and a boss, the fire (200 glowing particles), smoke and sparks, under fog and a sky.
void BM_RenderArena(benchmark::State& state) {
    ember::World world;
    ember::ContentLoader loader(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "content");
    // The cast gives null both when nothing was loaded and when the asset is not a mesh, so either
    // case throws with the model's name.
    const auto model = [&](const std::string& name) -> const ember::Mesh& {
        auto* mesh = dynamic_cast<ember::Mesh*>(loader.LoadAsset("assets/meshes/" + name));
        if (!mesh) throw std::runtime_error("no mesh " + name);
        return *mesh;
    };
    const ember::Mesh* meltables[] = {&model("Barrel"), &model("Crate"), &model("Pipe"), &model("Car"),
                                      &model("Girder")};
    const ember::Mesh* obstacles[] = {&model("Rock"), &model("Wall")};
    const ember::Mesh& machine = model("Machine4");
    const ember::Mesh& soldier = model("Soldier");
    const ember::Mesh& boss = model("Boss");
    DrawFrames(state, [&](glm::ivec2 size) {
        ember::RenderFrame frame =
            Outdoors(size, {0.0f, 9.0f, -9.0f}, {0.0f, 0.0f, 3.0f}, 55.0f, {0.9f, 0.6f, 0.45f, 1.0f}, 14.0f, 42.0f);
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        // The draw keeps a bare pointer to the mesh's data, so the models must stay alive until
        // DrawFrames returns. Each call also takes a random number for the turn, so adding or
        // reordering objects changes the layout of those after it.
        const auto place = [&](const ember::Mesh& mesh, glm::vec3 at, float blend) {
            const glm::mat4 model =
                glm::rotate(glm::translate(glm::mat4(1.0f), at), unit(random) * 6.2831853f, glm::vec3(0, 1, 0));
            frame.meshes.push_back({ember::PrimitiveMesh::Kind::Cube, blend, model, glm::vec4(1.0f), glm::vec3(0.0f),
                                    &mesh.data(), mesh.GetInstanceID()});
        };
        const auto anywhere = [&] {
            return glm::vec3(unit(random) * 40.0f - 20.0f, 0.0f, unit(random) * 60.0f - 8.0f);
        };
        frame.meshes.push_back({ember::PrimitiveMesh::Kind::Plane,
                                0.0f,
                                glm::scale(glm::mat4(1.0f), glm::vec3(4.0f, 1.0f, 6.0f)),
                                {0.54f, 0.5f, 0.45f, 1.0f}});
        // The kinds repeat every 5 and the blend of 50 every 7, so the 23 blended meltables (i =
        // 0, 7, 14, ...) are spread over all five models.
        for (int i = 0; i < 160; ++i) place(*meltables[i % 5], anywhere(), i % 7 == 0 ? 50.0f : 0.0f);
        for (int i = 0; i < 24; ++i) place(*obstacles[i % 2], anywhere(), 0.0f);
        for (int i = 0; i < 30; ++i) place(soldier, anywhere() + glm::vec3(0.0f, 0.0f, 20.0f), 0.0f);
        place(boss, {0.0f, 0.0f, 40.0f}, 0.0f);
        // The machine must stay the last mesh, since DrawFrames moves the last one during its
        // pass-by-pass measurement.
        place(machine, {0.0f, 0.0f, -1.5f}, 0.0f);
        // One random t ties the look of a flame to its distance: at t = 0 it is small (0.4) and
        // alpha 0.8 at z = 0.3; at t = 1 it is 1.6 wide, redder and alpha 0.2 at z = 3.3.
        for (int i = 0; i < 200; ++i) {
            const float t = unit(random);
            frame.glowParticles.push_back({{unit(random) - 0.5f, 1.0f + t, 0.3f + 3.0f * t},
                                           0.4f + 1.2f * t,
                                           {1.0f, 0.7f - 0.4f * t, 0.2f, 0.8f - 0.6f * t}});
        }
        for (int i = 0; i < 40; ++i)
            frame.particles.push_back(
                {{unit(random), 1.5f + 2.0f * unit(random), 3.0f}, 1.0f, {0.2f, 0.2f, 0.2f, 0.4f}});
        for (int i = 0; i < 30; ++i)
            frame.glowParticles.push_back(
                {{unit(random), 1.0f + unit(random), 20.0f}, 0.06f, {1.0f, 0.8f, 0.4f, 1.0f}, {0.0f, 0.2f, -0.1f}});
        return frame;
    });
}

// Wall-clock time decides the number of iterations, because the CPU time of the calling thread
// misses work done by the GPU or by a software renderer's own threads.
BENCHMARK(BM_RenderFrame2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderArena)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
