/*
 * Turns the live scene objects into the flat RenderFrame that the renderer draws, and plays
 * recorded GUI commands through Dear ImGui. Fill takes the view from the main camera, FillView
 * takes it from the caller, and both then run the same scene pass over the one shared frame_. The
 * fill steps look up scene components, skip inactive ones and append plain data to the frame's
 * lists. The view must be set before the scene pass, since world quads are sorted by it. DrawGui
 * stands apart from frame_ and needs an open ImGui frame once there are commands to play.
 */
#include "ember/render/SceneRenderer.h"

#include "ember/camera/Camera.h"
#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/render/Light.h"
#include "ember/render/MeshRenderer.h"
#include "ember/render/ParticleSystemRenderer.h"
#include "ember/render/RenderSettings.h"
#include "ember/render/TrailRenderer.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/GuiPass.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"

#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

#include <algorithm>

namespace ember {

namespace {

// glm::make_mat4 reads sixteen consecutive values column by column, so data() has to be
// column-major; row-major storage would arrive transposed.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.data()); }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
glm::vec2 ToGlm(Vector2 v) { return {v.x, v.y}; }
glm::vec4 ToGlm(Color c) { return {c.r, c.g, c.b, c.a}; }

// Maps by name, so the two enums may order their values differently. The return after the switch
// covers a value outside the enumerators and falls back to a horizontal fill.
RenderFrame::FillMethod ToFrame(Image::FillMethod method) {
    switch (method) {
    case Image::FillMethod::Horizontal: return RenderFrame::FillMethod::Horizontal;
    case Image::FillMethod::Vertical: return RenderFrame::FillMethod::Vertical;
    case Image::FillMethod::Radial: return RenderFrame::FillMethod::Radial;
    }
    return RenderFrame::FillMethod::Horizontal;
}

// The point of the rectangle the alignment names.
glm::vec2 AnchorPoint(const Rect& rect, TextAlignment alignment) {
    // Relies on the enum running row by row, three columns to a row, with the first row at yMax.
    // Index 5, for example, gives column 2 and row 1, so fx = 1 and fy = 0.5: the xMax edge at
    // half height. Reordering TextAlignment would move texts.
    const int index = static_cast<int>(alignment);
    const float fx = 0.5f * static_cast<float>(index % 3);
    const float fy = 1.0f - 0.5f * static_cast<float>(index / 3);
    return {rect.xMin() + fx * rect.width, rect.yMin() + fy * rect.height};
}

// Fog and sky as the scene's render settings hold them now; without a skybox material no sky is drawn.
void FillEnvironment(RenderFrame& frame) {
    const RenderSettings& settings = RenderSettings::Current();
    frame.fog.enabled = settings.fog();
    // Cast by number, unlike ToFrame: both FogMode enums must keep the same values in the same
    // order, and the compiler will not notice if they drift apart.
    frame.fog.mode = static_cast<RenderFrame::FogMode>(static_cast<int>(settings.fogMode()));
    frame.fog.color = ToGlm(settings.fogColor());
    frame.fog.start = settings.fogStartDistance();
    frame.fog.end = settings.fogEndDistance();
    frame.fog.density = settings.fogDensity();
    if (const Material* sky = settings.skybox())
        frame.skybox =
            RenderFrame::Skybox{ToGlm(sky->topColor()), ToGlm(sky->horizonColor()), ToGlm(sky->bottomColor())};
    else
        frame.skybox.reset();
}

// A stable sort in place by insertion: a std::stable_sort would allocate every frame.
template <class T, class Less> void SortInPlace(std::vector<T>& items, Less less) {
    // Everything before next is already sorted, which the binary search needs. upper_bound lands
    // after equal items, so ties keep their order, and rotate shifts the item into that place. On
    // sorted input nothing moves; on badly ordered input the cost grows with the square of the
    // length.
    for (auto next = items.begin(); next != items.end(); ++next)
        std::rotate(std::upper_bound(items.begin(), next, *next, less), next, next + 1);
}

} // namespace

// The reference points at the member frame_, so the next Fill or FillView overwrites what the
// caller holds.
const RenderFrame& SceneRenderer::Fill() {
    frame_.Clear();
    FillCamera();
    FillScene();
    return frame_;
}

// Shares frame_ with Fill, so the two results cannot be held side by side. The screen lists are
// filled and then emptied, while world quads and world texts stay, the quads sorted for the view
// passed in. It also samples the trails, as Fill does.
RenderFrame& SceneRenderer::FillView(const glm::mat4& view, const glm::mat4& projection) {
    frame_.Clear();
    frame_.view = view;
    frame_.projection = projection;
    FillScene();
    frame_.uiQuads.clear();
    frame_.screenTexts.clear();
    return frame_;
}

// Expects frame_.view to be set already, because FillUi sorts by it.
void SceneRenderer::FillScene() {
    FillEnvironment(frame_);
    FillLight();
    FillMeshes();
    FillParticles();
    FillTrails();
    FillUi();
    FillTexts();
}

void SceneRenderer::FillCamera() {
    if (const Camera* camera = Camera::main()) {
        frame_.view = ToGlm(camera->worldToCameraMatrix());
        frame_.projection = ToGlm(camera->projectionMatrix());
    } else {
        // Without a main camera, identity matrices replace whatever view and projection the reused
        // frame held.
        frame_.view = glm::mat4(1.0f);
        frame_.projection = glm::mat4(1.0f);
    }
}

void SceneRenderer::FillLight() {
    // Resetting first means a scene with no active light gets the default Light rather than last
    // frame's values.
    frame_.light = RenderFrame::Light{};
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->isActiveAndEnabled()) continue;
        const Color c = light->color();
        frame_.light.direction = ToGlm(light->transform().forward());
        frame_.light.color = {c.r, c.g, c.b};
        frame_.light.intensity = light->intensity();
        // The frame carries one light: the first active one found wins and the rest are ignored.
        return;
    }
}

void SceneRenderer::FillMeshes() {
    for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        RenderFrame::MeshDraw& draw = frame_.meshes.emplace_back();
        draw.mesh = renderer->mesh();
        // Authored weights outside the range draw at its edge rather than stopping the frame.
        draw.blendWeight = Mathf::Clamp(renderer->GetBlendShapeWeight(0), 0.0f, 100.0f);
        draw.model = ToGlm(renderer->transform().localToWorldMatrix());
        draw.color = ToGlm(renderer->color());
        const Color emission = renderer->emission();
        draw.emission = {emission.r, emission.g, emission.b};
        if (const Mesh* asset = renderer->meshAsset()) {
            // The frame borrows the mesh data instead of copying it, so the asset must outlive the
            // drawing of this frame. The instance id travels with the pointer as the asset's
            // identity.
            draw.asset = &asset->data();
            draw.assetId = asset->GetInstanceID();
        }
    }
}

void SceneRenderer::FillParticles() {
    for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        if (!system->isActiveAndEnabled()) continue;
        const ParticleSystemRenderer* look = system->GetComponent<ParticleSystemRenderer>();
        // A missing or disabled renderer component does not hide the particles: they go out
        // blended, with their own size and colour and no streak.
        if (!look || !look->enabled()) {
            for (const Particle& p : system->particles())
                frame_.particles.push_back({ToGlm(p.position), p.size, ToGlm(p.color), glm::vec3(0.0f)});
            continue;
        }
        std::vector<RenderFrame::Particle>& into =
            look->blendMode() == ParticleSystemRenderer::BlendMode::Additive ? frame_.glowParticles : frame_.particles;
        for (const Particle& p : system->particles()) {
            // Age runs from 0 at birth to 1 at death: with a start lifetime of 4 and 1 remaining
            // it is 0.75. A start lifetime of zero counts as fully aged, which avoids dividing by
            // zero.
            const float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
            into.push_back({ToGlm(p.position), p.size * look->SizeAt(age), ToGlm(p.color * look->ColorAt(age)),
                            ToGlm(p.velocity * look->streak())});
        }
    }
}

void SceneRenderer::FillTrails() {
    const float now = Time::time();
    for (TrailRenderer* trail : FindObjectsOfType<TrailRenderer>()) {
        if (!trail->isActiveAndEnabled()) continue;
        // Sampling changes the trail, hence the non-const pointer, and must come before the points
        // are read so that they reflect the current time.
        trail->Sample(now);
        const std::vector<TrailRenderer::Point>& points = trail->points();
        const Color head = trail->color();
        // One band per stretch between two places, thinner and fainter the older its front end.
        for (std::size_t i = 1; i < points.size(); ++i) {
            // With a trail time of 2, a point 0.5 old has fresh = 0.75, so its band is drawn at
            // 0.825 of the width and 0.75 of the alpha. Width never drops below 0.3 of the full
            // value, whereas alpha fades to nothing.
            const float fresh = 1.0f - Mathf::Clamp01((now - points[i].time) / trail->time());
            const glm::vec3 front = ToGlm(points[i].position);
            frame_.glowParticles.push_back({front, trail->width() * (0.3f + 0.7f * fresh),
                                            ToGlm(Color(head.r, head.g, head.b, head.a * fresh)),
                                            front - ToGlm(points[i - 1].position)});
        }
    }
}

void SceneRenderer::FillUi() {
    for (const Image* image : FindObjectsOfType<Image>()) {
        if (!image->isActiveAndEnabled()) continue;
        const RectTransform* rect = image->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect screen = rect->screenRect();
        // The fill amount is clamped because Renderer::Draw throws on a value outside 0..1 and
        // would then draw nothing at all.
        RenderFrame::UiQuad quad{ToGlm(screen.min()),
                                 ToGlm(screen.max()),
                                 ToGlm(image->drawnColor()),
                                 ToFrame(image->fillMethod()),
                                 Mathf::Clamp01(image->fillAmount()),
                                 image->fillOrigin() == Image::FillOrigin::End};
        // The shape is authored in layout units, which the rectangle's own width turns into its drawn ones.
        const float layoutWidth = rect->rect().width;
        // A rectangle 100 units wide drawn 150 wide gives 1.5, so a corner radius of 8 becomes 12.
        // A rectangle without width gets 0, hence square corners and no border, instead of a
        // division by zero.
        const float drawnPerUnit = layoutWidth > 0.0f ? screen.width / layoutWidth : 0.0f;
        quad.cornerRadius = image->cornerRadius() * drawnPerUnit;
        quad.borderWidth = image->borderWidth() * drawnPerUnit;
        if (const Canvas* canvas = image->GetComponentInParent<Canvas>()) {
            quad.layer = canvas->sortingOrder();
            frame_.uiQuads.push_back(quad);
            continue;
        }
        // Without a canvas the layout hangs in the world: its units are world units from the outermost
        // rectangle's pivot, which sits at that object's place and grows with what carries it (a boss's bar).
        const RectTransform* outermost = rect;
        // Climbs until a parent has no RectTransform or there is no parent; the last rectangle
        // reached anchors the whole layout.
        while (const Transform* parent = outermost->transform().parent()) {
            const RectTransform* above = parent->gameObject().GetComponent<RectTransform>();
            if (!above) break;
            outermost = above;
        }
        const Transform* carrier = outermost->transform().parent();
        // The scale comes from the parent of the outermost rectangle, or is one when nothing
        // carries it.
        const Vector3 carried = carrier ? carrier->lossyScale() : Vector3::one();
        const glm::vec2 scale{carried.x, carried.y};
        const glm::vec2 pivot = ToGlm(outermost->pivotScreenPosition());
        // Corners become offsets from the pivot: with the pivot at 50 and a carrier scale of 2, an
        // edge at 60 ends up 20 from the anchor.
        quad.min = (quad.min - pivot) * scale;
        quad.max = (quad.max - pivot) * scale;
        quad.cornerRadius *= scale.x;
        quad.borderWidth *= scale.x;
        frame_.worldQuads.push_back({ToGlm(outermost->transform().position()), quad});
    }
    // Far to near, so a nearer bar covers a farther one; the pieces of one bar share a place and keep their order.
    const glm::mat4& view = frame_.view;
    SortInPlace(frame_.worldQuads, [&view](const RenderFrame::WorldQuad& a, const RenderFrame::WorldQuad& b) {
        return (view * glm::vec4(a.position, 1.0f)).z > (view * glm::vec4(b.position, 1.0f)).z;
    });
    // Lower sorting orders come first, so higher ones are painted over them; quads on the same
    // layer keep the order they were found in.
    SortInPlace(frame_.uiQuads,
                [](const RenderFrame::UiQuad& a, const RenderFrame::UiQuad& b) { return a.layer < b.layer; });
}

void SceneRenderer::FillTexts() {
    for (const Text* text : FindObjectsOfType<Text>()) {
        if (!text->isActiveAndEnabled() || text->text().empty()) continue;
        // A canvas makes the text a screen text, sized by the canvas scale and layered by its
        // sorting order; without one it hangs at its transform's position with the font size
        // unscaled.
        if (const Canvas* canvas = text->canvas()) {
            const RectTransform* rect = text->GetComponent<RectTransform>();
            if (!rect) continue;
            // The last-but-two value is the width to fit into; 0 stands for no fitting.
            frame_.screenTexts.push_back({text->text(), AnchorPoint(rect->screenRect(), text->alignment()),
                                          text->fontSize() * canvas->scaleFactor(), ToGlm(text->drawnColor()),
                                          text->alignment(), text->bestFit() ? rect->screenRect().width : 0.0f,
                                          text->shadow(), canvas->sortingOrder()});
        } else {
            frame_.worldTexts.push_back({text->text(), ToGlm(text->transform().position()), text->fontSize(),
                                         ToGlm(text->drawnColor()), text->alignment()});
        }
    }
    SortInPlace(frame_.screenTexts,
                [](const RenderFrame::ScreenText& a, const RenderFrame::ScreenText& b) { return a.layer < b.layer; });
}

// Any recorded command requires Renderer::BeginGui to have been called and Draw still to come.
// With no commands it returns before touching ImGui.
void SceneRenderer::DrawGui() {
    GuiPass& pass = World::Current().Service<GuiPass>();
    if (pass.commands().empty()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(io.DisplaySize);
    // No padding: the window's clip would otherwise cut controls laid out against the screen's edge.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    ImGui::Begin("##gui", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove);
    // ImGui takes the padding when the window begins, so it can be restored here without affecting
    // this window.
    ImGui::PopStyleVar();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The pass lays out in drawable pixels; ImGui places in window points, fewer of them on a high-DPI screen.
    const ImVec2 scale = io.DisplayFramebufferScale;
    // At a framebuffer scale of 2, drawable pixel 300 becomes point 150. A scale of zero, as a
    // minimised window can report, is treated as 1.
    const auto toPoints = [&](float x, float y) {
        return ImVec2{x / (scale.x > 0.0f ? scale.x : 1.0f), y / (scale.y > 0.0f ? scale.y : 1.0f)};
    };
    int id = 0;
    for (const GuiCommand& command : pass.commands()) {
        const ImVec2 min = toPoints(command.rect.x, command.rect.y);
        const ImVec2 max = toPoints(command.rect.xMax(), command.rect.yMax());
        // ImGui identifies a button by label and id stack, so the running number keeps two buttons
        // with the same text apart. The number is the command's position, so inserting a command
        // earlier shifts the identity of those after it.
        ImGui::PushID(id++);
        switch (command.kind) {
        case GuiCommand::Kind::Label:
            ImGui::SetCursorScreenPos(min);
            ImGui::TextUnformatted(command.text.c_str());
            break;
        case GuiCommand::Kind::Button:
            ImGui::SetCursorScreenPos(min);
            // The commands being played are already recorded, so a click is passed on for the next
            // frame, identified by the button's text alone.
            if (ImGui::Button(command.text.c_str(), {max.x - min.x, max.y - min.y}))
                pass.PressButtonNextFrame(command.text);
            break;
        case GuiCommand::Kind::Box:
            // Boxes go straight to the draw list: they take no pointer input and leave the layout
            // cursor alone.
            draw->AddRectFilled(min, max, IM_COL32(0, 0, 0, 128));
            draw->AddRect(min, max, IM_COL32(255, 255, 255, 160));
            draw->AddText({min.x + GuiPass::kSpacing, min.y + GuiPass::kSpacing}, IM_COL32_WHITE, command.text.c_str());
            break;
        case GuiCommand::Kind::BeginArea:
        case GuiCommand::Kind::EndArea:
            // Areas only place what is inside them, and the recorded rectangles are already placed.
            break;
        }
        ImGui::PopID();
    }
    // ImGui requires End after Begin whatever Begin returned, so nothing between them may return
    // early.
    ImGui::End();
}

} // namespace ember
