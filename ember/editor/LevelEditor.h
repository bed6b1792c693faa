// LevelEditor: the level editor's window. A view of the level with a free camera (right-drag orbits, middle- or
// shift-right-drag pans, the wheel zooms) where a click picks an object and its handles move, turn or scale it
// (W, E, R; Ctrl snaps); the list of the level's objects; the inspector of the selected one; a palette of prefabs
// to place; and the tree's problems, listed and marked beside the objects they name, checked again after every
// edit. Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y) undo and redo, Ctrl+D duplicates, Delete removes, Ctrl+S saves, F5
// asks to play the level as it stands. It works in a frozen world holding the game scene (the machine at its
// start, the cameras, the light) and the edited level under the scene's level holder.
#pragma once

#include "ember/editor/EditedLevel.h"
#include "ember/editor/EditorCamera.h"
#include "ember/editor/FieldPanel.h"
#include "ember/editor/ObjectPicker.h"
#include "ember/editor/TransformHandles.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
struct ImDrawList;

namespace ember {

class SceneRenderer;
class Window;
struct RenderFrame;

class LevelEditor {
public:
    enum class Request { None, Play, Quit };

    // Width of the side panels and height of the problems panel, in window points.
    static constexpr float kListWidth = 300.0f;
    static constexpr float kInspectorWidth = 400.0f;
    static constexpr float kProblemsHeight = 170.0f;
    static constexpr float kMenuHeight = 24.0f;

    // Opens `path` ("levels/Level1") of the tree at `root`; `title` names it in the window ("Level 1"). Throws as
    // EditedLevel does.
    LevelEditor(std::filesystem::path root, std::string path, std::string title, Transform* holder);

    // The editor's look for the GUI, once its context exists (a renderer makes it).
    static void StyleGui();
    // Takes the window's events, in order, after the GUI has seen each; again after each new renderer.
    void Attach(Window& window);
    void HandleEvent(const SDL_Event& event);
    // Lays out the panels (between Renderer::BeginGui and Renderer::Draw) and fills the view's frame.
    RenderFrame& Frame(SceneRenderer& scene);
    // The window's close button: quits at once when everything is saved, else asks first.
    void AskToQuit();
    // What the window should do for the editor now; asking clears it.
    Request TakeRequest();

    EditedLevel& level() { return *level_; }
    // The view's rectangle for a window of this size, as Frame lays it out.
    static EditorCamera::Rect ViewRect(glm::vec2 windowSize);
    // The first look at a level in a window of this size: from behind and to the left of the world's origin, where
    // play starts, with the ground under it in view (the whole level where nothing lies under it).
    static EditorCamera FirstView(const EditedLevel& level, glm::vec2 windowSize);

private:
    const EditedLevel::Entry* Selected() const;
    void Select(const std::optional<ObjectSource>& source, bool reveal);
    bool InView(glm::vec2 point) const;
    void PressInView(int button);
    void CommitHandles();
    void Undo();
    void Redo();
    void Save();
    void Duplicate();
    void Remove();
    void Place(const std::string& prefab);
    void FrameSelected();
    void FrameLevel();
    void Status(std::string text, bool bad = false);

    void DrawMenu();
    void DrawList(const EditorCamera::Rect& area);
    void DrawPalette(const EditorCamera::Rect& area);
    void DrawInspector(const EditorCamera::Rect& area);
    void DrawProblems(const EditorCamera::Rect& area);
    void DrawToolbar();
    void DrawQuitQuestion();
    void DrawOverlays(ImDrawList& draw);
    void DrawBox(ImDrawList& draw, const Bounds& box, unsigned colour, float thickness) const;
    void AddGrid(RenderFrame& frame) const;

    std::unique_ptr<EditedLevel> level_;
    std::string title_;
    EditorCamera camera_;
    TransformHandles handles_;
    ObjectPicker picker_;
    FieldPanel fields_;
    std::vector<std::string> prefabs_;
    std::optional<ObjectSource> selected_;
    bool revealSelection_ = false;
    std::function<void()> later_; // an edit a panel asked for, made once the panels are laid out

    glm::vec2 mouse_{0.0f};
    bool orbiting_ = false;
    bool panning_ = false;
    bool control_ = false;
    bool shift_ = false;
    bool alt_ = false;
    TransformHandles::Part hoveredPart_ = TransformHandles::Part::None;
    EditorCamera::Rect toolbar_;
    bool showGrid_ = true;
    bool askQuit_ = false;
    Request request_ = Request::None;
    std::string status_;
    bool statusBad_ = false;
    int statusFrames_ = 0;
    bool framed_ = false;
};

} // namespace ember
