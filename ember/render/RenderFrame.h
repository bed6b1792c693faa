// RenderFrame: everything one frame draws, as plain data that the scene fills and the Renderer reads.
//
// Conventions:
// - World: left-handed, y up, x right, z forward; the camera looks down its +z. Build `view` with glm::lookAtLH and
//   `projection` with glm::perspectiveLH_NO (or orthoLH_NO): OpenGL's clip depth of -1..1.
// - Screen: pixels of the drawable, origin at the bottom-left, y up (the same space as the pointer's positions).
// - Colours: RGBA, 0..1.
// - Light: the sun casts shadows from every closed mesh onto every mesh near the camera's point of interest.
// - Order: sky, meshes, particles (blended, then glowing), world quads, world texts, UI quads, screen texts, then the
//   GUI pass; each list in its own order, so a later quad covers an earlier one and every text is over every quad of
//   its space.
// Clear() empties the lists but keeps their storage, so a frame refilled each tick stops allocating once warm.
#pragma once

#include "ember/mesh/PrimitiveMesh.h"
#include "ember/ui/TextAlignment.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace ember {

struct RenderFrame {
    // The numbers are those content uses for the fog mode.
    enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

    struct Fog {
        bool enabled = false;
        FogMode mode = FogMode::ExponentialSquared;
        glm::vec4 color{0.5f, 0.5f, 0.5f, 1.0f};
        float start = 0.0f;    // linear: distance along the view where fog begins
        float end = 300.0f;    // linear: distance where fog hides everything
        float density = 0.01f; // the two exponential modes
    };

    // A vertical gradient around the camera: zenith above, horizon level with the eye, ground below.
    struct Skybox {
        glm::vec4 zenith{0.25f, 0.45f, 0.85f, 1.0f};
        glm::vec4 horizon{0.75f, 0.85f, 0.95f, 1.0f};
        glm::vec4 ground{0.35f, 0.33f, 0.3f, 1.0f};
    };

    struct Light {
        glm::vec3 direction{0.3f, -1.0f, 0.5f}; // the way the light travels
        glm::vec3 color{1.0f};
        float intensity = 1.0f;
        glm::vec3 ambient{0.25f}; // light that reaches every face
    };

    // A primitive, or a mesh asset's data when `asset` is set: the renderer uploads it the first time it sees
    // `assetId` (the asset's instance id) and keeps it.
    struct MeshDraw {
        PrimitiveMesh::Kind mesh = PrimitiveMesh::Kind::Cube;
        float blendWeight = 0.0f; // molten form, 0..100
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec3 emission{0.0f}; // added to the lit colour
        const MeshData* asset = nullptr;
        int assetId = 0;
    };

    // A camera-facing disc of `size` world units across; with a `streak`, a soft band `size` wide from
    // position - streak (faded out) to position (full colour): sparks, tracers, trails.
    struct Particle {
        glm::vec3 position{0.0f};
        float size = 1.0f;
        glm::vec4 color{1.0f};
        glm::vec3 streak{0.0f};
    };

    enum class FillMethod { Horizontal, Vertical, Radial };

    // A filled rectangle on screen. Horizontal fill grows from the left, vertical from the bottom, radial clockwise
    // from the top; `fillFromEnd` turns that round (from the right, from the top, counter-clockwise). `fillAmount` 1
    // shows the whole rectangle. Its corners are rounded by `cornerRadius` pixels (up to half its shorter side), and
    // a `borderWidth` above 0 leaves only a band that many pixels wide inside its outline; edges are soft over a pixel.
    struct UiQuad {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec4 color{1.0f};
        FillMethod fillMethod = FillMethod::Horizontal;
        float fillAmount = 1.0f; // 0..1
        bool fillFromEnd = false;
        int layer = 0; // the canvas's sorting order: a higher layer draws over a lower one, texts included
        float cornerRadius = 0.0f;
        float borderWidth = 0.0f;
    };

    // A UiQuad hung in the world, facing the camera: `quad`'s corners (and its radius and border) are world units
    // from `position` along the camera's right and up, so it keeps its size in the world and shrinks with distance
    // (bars over heads).
    struct WorldQuad {
        glm::vec3 position{0.0f};
        UiQuad quad;
    };

    struct ScreenText {
        std::string text;
        glm::vec2 position{0.0f};
        float size = 32.0f; // pixels from ascent to descent
        glm::vec4 color{1.0f};
        TextAlignment anchor = TextAlignment::MiddleCenter;
        float maxWidth = 0.0f; // pixels; a wider text is drawn smaller to fit (0: any width)
        bool shadow = false;   // a dark copy under it, offset down and right by a twentieth of its size
        int layer = 0;         // as UiQuad's: the texts of a layer draw over its quads, under a higher layer's
    };

    // Text at a place in the world, facing the camera, `size` world units tall, drawn over the scene.
    struct WorldText {
        std::string text;
        glm::vec3 position{0.0f};
        float size = 0.5f;
        glm::vec4 color{1.0f};
        TextAlignment anchor = TextAlignment::MiddleCenter;
    };

    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 skyColor{0.19f, 0.3f, 0.47f, 1.0f}; // the clear colour, seen where no skybox or geometry covers it
    std::optional<Skybox> skybox;
    Light light;
    Fog fog;

    std::vector<MeshDraw> meshes;
    std::vector<Particle> particles;     // blended over what is behind them (smoke, dust)
    std::vector<Particle> glowParticles; // added to what is behind them (fire, sparks, flashes)
    std::vector<UiQuad> uiQuads;
    std::vector<WorldQuad> worldQuads;
    std::vector<ScreenText> screenTexts;
    std::vector<WorldText> worldTexts;

    void Clear() {
        meshes.clear();
        particles.clear();
        glowParticles.clear();
        uiQuads.clear();
        worldQuads.clear();
        screenTexts.clear();
        worldTexts.clear();
    }
};

} // namespace ember
