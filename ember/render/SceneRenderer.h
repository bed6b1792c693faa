// SceneRenderer: reads the current world into a RenderFrame for the Renderer: the main camera's view (the camera
// module's own matrices, so what headless runs project is what is drawn), enabled mesh renderers, the first
// enabled light, live particles (in their renderer's look), trails, images and labels under a canvas, and images
// and labels hung in the world (those under no canvas). It also replays the GUI pass's record into Dear ImGui; a
// button clicked there is pressed in the next pass.
#pragma once

#include "ember/render/RenderFrame.h"

namespace ember {

class SceneRenderer {
public:
    // Refills the frame from World::Current(); the storage is kept from frame to frame.
    const RenderFrame& Fill();
    // The world from a camera of the caller's (an editor's view) instead of the main camera, without what canvases
    // lay out on the screen; the caller may add draws of its own before drawing it.
    RenderFrame& FillView(const glm::mat4& view, const glm::mat4& projection);
    const RenderFrame& frame() const { return frame_; }

    // Call between Renderer::BeginGui and Renderer::Draw.
    void DrawGui();

private:
    void FillCamera();
    void FillScene();
    void FillLight();
    void FillMeshes();
    void FillParticles();
    void FillTrails();
    void FillUi();
    void FillTexts();

    RenderFrame frame_;
};

} // namespace ember
