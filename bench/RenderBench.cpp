// Frames of 2,000 lit cubes at the portrait default size, drawn offscreen: on a machine without a GPU this measures
// Mesa's software GL, a baseline rather than a goal.
#include "ember/render/Renderer.h"
#include "ember/render/Window.h"

#include <benchmark/benchmark.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 80;
constexpr float kSpacing = 1.5f;

ember::RenderFrame FieldOfCubes(glm::ivec2 size) {
    ember::RenderFrame frame;
    frame.view = glm::lookAtLH(glm::vec3(0.0f, 18.0f, -14.0f), glm::vec3(0.0f, 0.0f, 30.0f), glm::vec3(0, 1, 0));
    frame.projection = glm::perspectiveLH_NO(glm::radians(60.0f), float(size.x) / float(size.y), 0.3f, 200.0f);
    frame.skybox = ember::RenderFrame::Skybox{};
    frame.fog = {true, ember::RenderFrame::FogMode::Linear, {0.75f, 0.85f, 0.95f, 1.0f}, 40.0f, 120.0f};
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const glm::vec3 at((column - kColumns / 2) * kSpacing, 0.5f, row * kSpacing);
            const glm::mat4 model = glm::rotate(glm::translate(glm::mat4(1.0f), at), unit(random) * 6.2831853f,
                                                glm::vec3(0.0f, 1.0f, 0.0f));
            frame.meshes.push_back({ember::PrimitiveMesh::Kind::Cube, 0.0f, model,
                                    glm::vec4(unit(random), unit(random), unit(random), 1.0f)});
        }
    }
    return frame;
}

void BM_RenderFrame2000(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::optional<ember::Window> window;
    try {
        window.emplace("RenderBench");
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
        return;
    }
    ember::Renderer renderer(*window);
    const ember::RenderFrame frame = FieldOfCubes(window->DrawableSize());
    for (int warmUp = 0; warmUp < 10; ++warmUp) {
        renderer.Draw(frame);
        window->SwapBuffers();
    }
    renderer.Finish();

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        renderer.Draw(frame);
        renderer.Finish();
        window->SwapBuffers();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["ms_per_frame"] = benchmark::Counter(elapsed.count(), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(frame.meshes.size());
}

BENCHMARK(BM_RenderFrame2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
