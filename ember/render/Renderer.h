// Renderer: draws a RenderFrame into the window with OpenGL 3.3 core: the sky, lit meshes (primitives and mesh assets,
// uploaded on first sight; with their molten blend and glow, a directional light with a shadow map, and fog),
// particles as camera-facing billboards and streaks, blended or glowing, UI quads (with their fill) and texts
// (DejaVu Sans through stb_truetype) hung in the world and on the screen, and last the Dear ImGui pass when a GUI frame
// was opened. One renderer at a time (ImGui's backends are global); the window must outlive it.
// See RenderFrame.h for the coordinate conventions.
#pragma once

#include "ember/render/RenderFrame.h"
#include "ember/render/RenderStats.h"

#include <memory>
#include <string>

namespace ember {

class Window;

class Renderer {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when a shader, the font or the GUI backend cannot be set up, std::logic_error when
    // another renderer exists.
    explicit Renderer(Window& window, const std::string& fontPath = kDefaultFontPath);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens a Dear ImGui frame: ImGui calls made until the next Draw are drawn over that frame.
    void BeginGui();

    // Throws std::invalid_argument naming the entry when a blend weight is outside 0..100, a fill amount outside 0..1,
    // or the light has no direction; nothing is drawn then.
    void Draw(const RenderFrame& frame);

    // Whether the pointer is over (or holding) a control of the last GUI frame.
    bool GuiHasPointer() const;

    // Waits until everything drawn so far is on the framebuffer (for timing).
    void Finish();

    // The world is drawn at this share of the window's width and height (0.3..1), then stretched to fill it; the
    // UI stays sharp at full size.
    void SetRenderScale(float scale);
    float renderScale() const { return renderScale_; }

    // Times every pass of the frames drawn from now on (see PassTimer: CPU timing makes each pass wait).
    void SetStatsEnabled(bool enabled);
    // The frames drawn since the last call, averaged.
    RenderStats TakeStats();

private:
    struct Resources;

    void CheckFrame(const RenderFrame& frame) const;
    void DrawSky(const RenderFrame& frame);
    void DrawMeshes(const RenderFrame& frame);
    void DrawParticles(const RenderFrame& frame);
    void DrawOverlay(const RenderFrame& frame);
    void BindScene();

    Window& window;
    std::unique_ptr<Resources> resources;
    bool guiFrameOpen = false;
    float renderScale_ = 1.0f;
};

} // namespace ember
