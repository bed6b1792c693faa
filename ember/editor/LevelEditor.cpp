/*
 * Runs an editing session on one level: window events become camera moves, handle drags and edits,
 * and each frame redraws the panels, the overlays and the scene. Attach routes events to
 * HandleEvent, while Frame draws the panels and then runs the one action they may have left in
 * later_, so a level is not rebuilt while a panel walks its entries. Edits go through level_, and
 * the selection is kept as a source in the file, looked up afresh by Selected(). Quit and play are
 * only noted in request_, for the owner to collect with TakeRequest.
 */
#include "ember/editor/LevelEditor.h"

#include "ember/content/LoadedContent.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/editor/ContentValue.h"
#include "ember/render/RenderFrame.h"
#include "ember/render/Renderer.h"
#include "ember/render/SceneRenderer.h"
#include "ember/render/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <glm/geometric.hpp>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

namespace ember {

namespace {

using Pointer = JsonText::Pointer;

// Frame counts this down once a call, so at 60 frames a second a message stays about five seconds.
constexpr int kStatusFrames = 300; // how long a message stays, in frames
constexpr float kGridReach = 30.0f; // metres of grid each way from the origin

const ImVec4 kError{1.0f, 0.42f, 0.38f, 1.0f};
const ImVec4 kWarning{1.0f, 0.84f, 0.3f, 1.0f};
const ImVec4 kQuiet{0.62f, 0.66f, 0.72f, 1.0f};
const ImVec4 kGood{0.55f, 0.9f, 0.55f, 1.0f};

// The object that owns a description's children list: its parent in the file.
Pointer ParentOf(const Pointer& desc) { return desc.parent_pointer().parent_pointer(); }

// Pins a panel to its area by setting position and size again each frame, so it follows a resized
// window. It leaves the window begun: the caller must close it with ImGui::End.
void FixedWindow(const char* name, const EditorCamera::Rect& area, ImGuiWindowFlags flags = 0) {
    ImGui::SetNextWindowPos({area.min.x, area.min.y});
    ImGui::SetNextWindowSize({area.max.x - area.min.x, area.max.y - area.min.y});
    ImGui::Begin(name, nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings | flags);
}

std::vector<std::string> PrefabsOf(const std::filesystem::path& root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root / "prefabs", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") {
            const std::string relative = it->path().lexically_relative(root).generic_string();
            // Five is the length of ".json", which the test above has already matched.
            found.push_back(relative.substr(0, relative.size() - 5));
        }
    // Directory order is unspecified. Sorting gives a steady list and brings neighbours in a
    // folder together for the headings in DrawPalette.
    std::sort(found.begin(), found.end());
    return found;
}

// With nothing selected there are no handles to hit, so a null entry gives None. PressInView and
// Frame both ask here, so the part that lights up is chosen the same way as the part a press takes
// hold of.
TransformHandles::Part HandlePart(const TransformHandles& handles, const EditorCamera& camera,
                                  const EditedLevel::Entry* entry, glm::vec2 mouse) {
    return entry ? handles.PartAt(camera, entry->object->transform(), mouse) : TransformHandles::Part::None;
}

} // namespace

// Needs a current ImGui context, and must run before the font atlas is built, since it adds a font
// to it.
void LevelEditor::StyleGui() {
    ImGuiIO& io = ImGui::GetIO();
    // DejaVu at a size that reads easily beside dense numbers; the built-in font is too small for long work.
    if (ImFont* font = io.Fonts->AddFontFromFileTTF(Renderer::kDefaultFontPath, 15.0f)) io.FontDefault = font;
    // Sets the whole palette, so it has to come before the single colours below or it would
    // overwrite them.
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.FrameRounding = 3.0f;
    style.GrabRounding = 3.0f;
    style.FramePadding = {6.0f, 3.0f};
    style.ItemSpacing = {8.0f, 5.0f};
    style.WindowBorderSize = 0.0f;
    style.Colors[ImGuiCol_WindowBg] = {0.11f, 0.12f, 0.14f, 1.0f};
    style.Colors[ImGuiCol_MenuBarBg] = {0.09f, 0.1f, 0.12f, 1.0f};
    style.Colors[ImGuiCol_Header] = {0.85f, 0.45f, 0.15f, 0.45f};
    style.Colors[ImGuiCol_HeaderHovered] = {0.9f, 0.5f, 0.2f, 0.6f};
    style.Colors[ImGuiCol_HeaderActive] = {0.95f, 0.55f, 0.2f, 0.8f};
    style.Colors[ImGuiCol_TitleBgActive] = {0.16f, 0.17f, 0.2f, 1.0f};
    style.Colors[ImGuiCol_TitleBg] = {0.16f, 0.17f, 0.2f, 1.0f};
}

// The hook holds a plain pointer to this editor, so the editor must outlive the hook and stay
// where it is in memory. ImGui sees each event first, then the editor's own handling.
void LevelEditor::Attach(Window& window) {
    window.SetSdlEventHook([this](const SDL_Event& event) {
        ImGui_ImplSDL2_ProcessEvent(&event);
        HandleEvent(event);
    });
}

// The root is passed on by copy because the prefab list needs it as well. That list is read once,
// here: a prefab file added later does not show in the palette of a running editor.
LevelEditor::LevelEditor(std::filesystem::path root, std::string path, std::string title, Transform* holder)
    : level_(std::make_unique<EditedLevel>(root, std::move(path), holder)), title_(std::move(title)),
      prefabs_(PrefabsOf(root)) {}

// What the panels leave of the window: the list on the left, the inspector on the right, the menu
// above and the problems below. Frame lays the panels out from the same constants, so a change of
// one size moves both sides of the border.
EditorCamera::Rect LevelEditor::ViewRect(glm::vec2 windowSize) {
    return {{kListWidth, kMenuHeight}, {windowSize.x - kInspectorWidth, windowSize.y - kProblemsHeight}};
}

// The window and view are set before anything is framed, since Frame on the camera fits a box to
// them. An empty level keeps the plain starting view.
EditorCamera LevelEditor::FirstView(const EditedLevel& level, glm::vec2 windowSize) {
    EditorCamera camera;
    camera.SetWindow(windowSize, ViewRect(windowSize));
    // Turned a little, so the handles' three axes part on the screen.
    camera.LookAt({0.0f, 0.0f, 8.0f}, -25.0f, 42.0f, 30.0f);
    if (level.entries().empty()) return camera;
    // Play starts at the world's origin: the ground under it fills the first look, though the level reaches further
    // (a fight on ground of its own); without such ground the whole level does.
    const GameObject& root = *level.entries()[0].object;
    ObjectPicker picker;
    Bounds box;
    // A ray straight down from 1000 m above the origin finds the topmost object there. If it hits
    // nothing, or the object hit has no bounds, the second half of the condition below measures
    // the whole level into the same box.
    const GameObject* ground = picker.Pick(Ray({0.0f, 1000.0f, 0.0f}, {0.0f, -1.0f, 0.0f}), {&root});
    if ((ground && picker.WorldBounds(*ground, box)) || picker.WorldBounds(root, box)) camera.Frame(box);
    return camera;
}

// Looks the selection up on every call instead of keeping a pointer, because an edit rebuilds the
// entries. It returns null when the source is no longer in the level or its object is gone, so
// callers may use entry->object without a test of their own. Do not hold the result across an
// edit, an undo or a redo.
const EditedLevel::Entry* LevelEditor::Selected() const {
    if (!selected_) return nullptr;
    const EditedLevel::Entry* entry = level_->Find(*selected_);
    return entry && entry->object ? entry : nullptr;
}

// With reveal set, the next DrawList unfolds the parents of the selected row and scrolls to it. A
// click in the list itself passes false, as that row is already under the mouse.
void LevelEditor::Select(const std::optional<ObjectSource>& source, bool reveal) {
    selected_ = source;
    revealSelection_ = reveal;
}

// Decides whether the mouse belongs to the scene. The toolbar floats inside the view, so its
// rectangle, as last drawn, is cut out, and while any popup is open nothing counts as in view, so
// a click that closes a menu does not also pick an object.
bool LevelEditor::InView(glm::vec2 point) const {
    if (!camera_.view().Contains(point) || toolbar_.Contains(point)) return false;
    return !ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
}

void LevelEditor::Status(std::string text, bool bad) {
    // Said on the terminal too, where a designer who started the editor from one reads what it did.
    std::printf("meltfire: %s\n", text.c_str());
    // When output goes to a pipe or a file it is buffered in blocks, so without the flush a
    // message could appear long after the action.
    std::fflush(stdout);
    status_ = std::move(text);
    statusBad_ = bad;
    statusFrames_ = kStatusFrames;
}

// Keeps the mouse position, the modifier keys and the running gesture between events. A press must
// start in the view, but movement and release are handled wherever they happen, so a drag that
// runs over a panel goes on and still ends.
void LevelEditor::HandleEvent(const SDL_Event& event) {
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const glm::vec2 at{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
        const glm::vec2 moved = at - mouse_;
        mouse_ = at;
        // A handle drag comes before orbiting and panning, so pressing a second button midway does
        // not turn the camera under it.
        if (handles_.dragging()) {
            if (const EditedLevel::Entry* entry = Selected()) handles_.Drag(entry->object->transform(), mouse_, control_);
        } else if (orbiting_) {
            camera_.Orbit(moved);
        } else if (panning_) {
            camera_.Pan(moved);
        }
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
        mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        if (InView(mouse_)) PressInView(event.button.button);
        return;
    case SDL_MOUSEBUTTONUP:
        mouse_ = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
        if (event.button.button == SDL_BUTTON_LEFT && handles_.dragging()) {
            // Where the button comes up is where the drag ends, whatever movements the system merged on the way.
            if (const EditedLevel::Entry* entry = Selected()) handles_.Drag(entry->object->transform(), mouse_, control_);
            // Only now is the file edited. Until here the drag has moved just the live object, so
            // a whole drag makes one undo step, not one for each movement.
            CommitHandles();
        }
        // The release of any button ends both camera gestures.
        orbiting_ = panning_ = false;
        return;
    case SDL_MOUSEWHEEL:
        if (InView(mouse_)) camera_.Zoom(static_cast<float>(event.wheel.y));
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const SDL_Keycode key = event.key.keysym.sym;
        // The modifiers are followed before the text field test below. Otherwise a Ctrl let go
        // while typing would be missed and later keys would still count as shortcuts.
        if (key == SDLK_LCTRL || key == SDLK_RCTRL) control_ = down;
        if (key == SDLK_LSHIFT || key == SDLK_RSHIFT) shift_ = down;
        if (key == SDLK_LALT || key == SDLK_RALT) alt_ = down;
        // A key typed into a text field is the field's.
        if (!down || io.WantTextInput) return;
        // During a drag the other keys do nothing: an undo or a delete would rebuild the level
        // under the handles, and a change of mode would make CommitHandles write a different
        // member from the one dragged.
        if (handles_.dragging()) {
            if (key == SDLK_ESCAPE)
                if (const EditedLevel::Entry* entry = Selected()) {
                    // The object goes back to where it was before the drag ends. CommitHandles is
                    // not called, so the file and the undo history stay as they were.
                    handles_.Cancel(entry->object->transform());
                    handles_.End();
                }
            return;
        }
        if (control_) {
            // Shift is tested first, as Ctrl+Shift+Z and Ctrl+Z share the same key code.
            if (key == SDLK_z && shift_) Redo();
            else if (key == SDLK_z) Undo();
            else if (key == SDLK_y) Redo();
            else if (key == SDLK_s) Save();
            else if (key == SDLK_d) Duplicate();
            else if (key == SDLK_q) AskToQuit();
            // Returning here keeps Ctrl with another letter from falling through to the plain keys
            // below: Ctrl+W does not switch to Move.
            return;
        }
        switch (key) {
        case SDLK_w: handles_.mode = TransformHandles::Mode::Move; break;
        case SDLK_e: handles_.mode = TransformHandles::Mode::Rotate; break;
        case SDLK_r: handles_.mode = TransformHandles::Mode::Scale; break;
        case SDLK_f: FrameSelected(); break;
        case SDLK_HOME: FrameLevel(); break;
        case SDLK_DELETE: Remove(); break;
        case SDLK_ESCAPE:
            // Escape closes an open menu or list first; only then does it let go of the selection.
            if (!ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) Select(std::nullopt, false);
            break;
        case SDLK_F5: request_ = Request::Play; break;
        default: break;
        }
        return;
    }
    default: return;
    }
}

// Tries the meanings of a press in order: camera gestures, then the handles of the selection, then
// picking. Handles come before picking because they are drawn over the objects, and a press on one
// must not select what lies behind it.
void LevelEditor::PressInView(int button) {
    if (button == SDL_BUTTON_RIGHT) {
        (shift_ ? panning_ : orbiting_) = true;
        return;
    }
    if (button == SDL_BUTTON_MIDDLE) {
        panning_ = true;
        return;
    }
    if (button != SDL_BUTTON_LEFT) return;
    // Alt with the left button orbits, for a mouse or touchpad on which a right drag is awkward.
    if (alt_) {
        orbiting_ = true;
        return;
    }
    const EditedLevel::Entry* selected = Selected();
    if (const auto part = HandlePart(handles_, camera_, selected, mouse_); part != TransformHandles::Part::None) {
        handles_.Begin(part, camera_, selected->object->transform(), mouse_);
        return;
    }
    // A click picks what the file writes: the placed prefab, not a piece of it.
    const std::vector<const GameObject*> roots{level_->entries().empty() ? nullptr : level_->entries()[0].object.Get()};
    const GameObject* hit = roots.front() ? picker_.Pick(camera_.RayThrough(mouse_), roots) : nullptr;
    // Climbs from the object hit to the nearest one whose source has an empty inner path, which
    // means the level file describes it itself. A hit on a door's handle inside a placed door
    // prefab thus selects the door.
    for (const Transform* at = hit ? &hit->transform() : nullptr; at; at = at->parent())
        if (const EditedLevel::Entry* entry = level_->Find(at->gameObject()); entry && entry->source.inner.empty()) {
            Select(entry->source, true);
            return;
        }
    // Reached when the ray hits nothing, or nothing the file describes: a click on empty space
    // lets go of the selection.
    Select(std::nullopt, false);
}

// Turns a finished drag into one edit of the file. The live transform already holds the result, so
// only the member that belongs to the current mode is written.
void LevelEditor::CommitHandles() {
    const EditedLevel::Entry* entry = Selected();
    // Ended before the test below, so the drag does not stay open when the selected object has
    // gone meanwhile.
    handles_.End();
    if (!entry) return;
    const Transform& transform = entry->object->transform();
    std::string verb = "Move", key = "localPosition";
    nlohmann::ordered_json value = ContentValue::Placement(transform.localPosition());
    if (handles_.mode == TransformHandles::Mode::Rotate) {
        verb = "Turn";
        key = "localRotation";
        value = ContentValue::Placement(transform.localEulerAngles());
    } else if (handles_.mode == TransformHandles::Mode::Scale) {
        verb = "Scale";
        key = "localScale";
        value = ContentValue::Placement(transform.localScale());
    }
    // Copied because the edit rebuilds the entries, after which entry no longer points at anything
    // usable.
    const ObjectSource source = entry->source;
    // A drag that went nowhere leaves the file alone; the edit of one that did builds the level anew.
    if (!handles_.Moved(transform)) return;
    level_->Edit(verb + " " + entry->object->name(),
                 [&](PrefabDocument& d) { d.SetTransform(source, key, value); });
}

void LevelEditor::Undo() {
    if (!level_->CanUndo()) return;
    // The name is read before the step is undone, since afterwards UndoName speaks of the step
    // before it. Redo keeps the same order.
    Status("Undid " + level_->UndoName());
    level_->Undo();
}

void LevelEditor::Redo() {
    if (!level_->CanRedo()) return;
    Status("Redid " + level_->RedoName());
    level_->Redo();
}

// Problems do not stop a save: a level with errors is still written, and the message says so in
// the colour of an error. A std::runtime_error from the save becomes a message, so the editor
// keeps running with the changes in memory.
void LevelEditor::Save() {
    try {
        level_->Save();
        const auto errors = std::count_if(level_->problems().begin(), level_->problems().end(),
                                          [](const EditedLevel::Problem& p) { return p.error; });
        Status("Saved " + level_->file() + (errors > 0 ? ", which validate still refuses" : ""), errors > 0);
    } catch (const std::runtime_error& e) {
        Status(std::string("Not saved: ") + e.what(), true);
    }
}

void LevelEditor::Duplicate() {
    const EditedLevel::Entry* entry = Selected();
    // Only what the level file describes itself can be copied. A piece inside a prefab belongs to
    // that prefab's file, and the root has no list of siblings to join. Remove has the same rule,
    // and DrawMenu greys out both items by it.
    if (!entry || !entry->source.inner.empty() || entry->source.desc == PrefabDocument::Root()) return;
    // A copy, as entry does not outlive the edit below, whose function and the selection after it
    // still need the pointers.
    const Pointer desc = entry->source.desc;
    // A metre aside, so the copy shows at once rather than hiding inside its original.
    const Vector3 beside = entry->object->transform().localPosition() + Vector3(1.0f, 0.0f, 0.0f);
    // Filled in by the edit function, so it is read only when Edit reports success. Making the
    // copy and moving it share one edit, so a single undo takes back both.
    Pointer made;
    if (level_->Edit("Duplicate " + entry->object->name(), [&](PrefabDocument& d) {
            made = d.Duplicate(desc);
            d.SetTransform({made, {}}, "localPosition",
                           {JsonText::Number(beside.x), JsonText::Number(beside.y), JsonText::Number(beside.z)});
        }))
        Select(ObjectSource{made, {}}, true);
}

void LevelEditor::Remove() {
    const EditedLevel::Entry* entry = Selected();
    if (!entry || !entry->source.inner.empty() || entry->source.desc == PrefabDocument::Root()) return;
    const Pointer desc = entry->source.desc;
    // The selection is cleared only when the edit succeeded; after a failed one the object is
    // still there and stays selected.
    if (level_->Edit("Delete " + entry->object->name(), [&](PrefabDocument& d) { d.Remove(desc); }))
        Select(std::nullopt, false);
}

// Picks a parent and a world position, converts the position into the parent's space and adds the
// instance in one edit. If the selection is a piece inside a prefab, neither branch below applies
// and the new object goes under the root, mid-view.
void LevelEditor::Place(const std::string& prefab) {
    // Into the selected group, or beside the selected object, or on the ground in the middle of the view.
    const EditedLevel::Entry* entry = Selected();
    const PrefabDocument& document = level_->document();
    Pointer parent = PrefabDocument::Root();
    const Transform* parentTransform = level_->entries().empty() ? nullptr : &level_->entries()[0].object->transform();
    std::optional<Vector3> beside;
    // A group is an object the file writes itself and that is not a prefab instance. It becomes
    // the parent, but the position still comes from the middle of the view, as beside stays empty.
    if (entry && entry->source.inner.empty() && !document.IsInstance(entry->source.desc)) {
        parent = entry->source.desc;
        parentTransform = &entry->object->transform();
    } else if (entry && entry->source.inner.empty() && entry->source.desc != PrefabDocument::Root()) {
        parent = ParentOf(entry->source.desc);
        parentTransform = entry->object->transform().parent();
        // World space, not local, because both ways of choosing a position meet in one conversion
        // further down.
        beside = entry->object->transform().position() + Vector3(1.5f, 0.0f, 0.0f);
    }
    Vector3 world = beside.value_or(Vector3::zero());
    if (!beside) {
        const Ray ray = camera_.RayThrough((camera_.view().min + camera_.view().max) * 0.5f);
        // Finds where the ray meets the plane y = 0: from a height of 10 with a direction of -0.5
        // in y, the distance is -10 / -0.5 = 20. A view that is level or looks upwards would
        // divide by almost nothing or meet the ground behind the camera, so the position stays at
        // the origin.
        if (ray.direction.y < -0.01f) world = ray.GetPoint(-ray.origin.y / ray.direction.y);
        // A prefab's root is often its middle: it stands on the ground rather than in it.
        Bounds size;
        const LoadedContent::Template* made = World::Current().Service<LoadedContent>().FindTemplate(prefab);
        // Lifts the prefab by as much as it reaches below its own root: with a lowest point of
        // -0.5 it is placed at y = 0.5. A prefab without a loaded template or without bounds keeps
        // its root on the ground.
        if (made && made->root && picker_.WorldBounds(*made->root, size)) world.y -= size.min().y;
    }
    const Vector3 local = parentTransform ? parentTransform->InverseTransformPoint(world) : world;
    // Rounded to whole centimetres to keep the file readable: 1.23456 becomes 123.456, then 123,
    // then 1.23. The rounding is done in the parent's space, since those are the numbers written.
    const Vector3 rounded{std::round(local.x * 100.0f) / 100.0f, std::round(local.y * 100.0f) / 100.0f,
                          std::round(local.z * 100.0f) / 100.0f};
    Pointer made;
    const std::string name = PrefabDocument::NameOf(prefab) + " 1";
    if (level_->Edit("Place " + PrefabDocument::NameOf(prefab),
                     [&](PrefabDocument& d) { made = d.AddInstance(parent, prefab, name, rounded); }))
        Select(ObjectSource{made, {}}, true);
}

// An object without bounds, such as an empty group, leaves the camera where it is.
void LevelEditor::FrameSelected() {
    Bounds box;
    if (const EditedLevel::Entry* entry = Selected(); entry && picker_.WorldBounds(*entry->object, box))
        camera_.Frame(box);
}

void LevelEditor::FrameLevel() {
    Bounds box;
    if (!level_->entries().empty() && picker_.WorldBounds(*level_->entries()[0].object, box)) camera_.Frame(box);
}

// Only sets flags, so it may be called from a key or from inside a menu; DrawQuitQuestion opens
// the question later in the frame.
void LevelEditor::AskToQuit() {
    if (level_->Unsaved())
        askQuit_ = true;
    else
        request_ = Request::Quit;
}

// Hands a request over once: reading it clears it, so one press of F5 does not start play again on
// the next frame.
LevelEditor::Request LevelEditor::TakeRequest() {
    const Request request = request_;
    request_ = Request::None;
    return request;
}

// The order matters: the camera gets the window size before anything reads its view, the panels
// are drawn, then the postponed action runs, and only then is the selection looked up for the
// overlays, since that action may have rebuilt the level.
RenderFrame& LevelEditor::Frame(SceneRenderer& scene) {
    const glm::vec2 windowSize{ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
    const EditorCamera::Rect view = ViewRect(windowSize);
    // The first view waits for the first frame, because the window size is not known to the editor
    // before it.
    if (!framed_) camera_ = FirstView(*level_, windowSize);
    framed_ = true;
    camera_.SetWindow(windowSize, view);
    // Holds one action at most: a panel that sets it again within the same frame replaces the
    // earlier one.
    later_ = nullptr;
    DrawMenu();
    const float listBottom = kMenuHeight + (windowSize.y - kMenuHeight) * 0.6f;
    DrawList({{0.0f, kMenuHeight}, {kListWidth, listBottom}});
    DrawPalette({{0.0f, listBottom}, {kListWidth, windowSize.y}});
    DrawInspector({{windowSize.x - kInspectorWidth, kMenuHeight}, windowSize});
    DrawProblems({{kListWidth, view.max.y}, {view.max.x, windowSize.y}});
    DrawToolbar();
    DrawQuitQuestion();
    if (later_) later_();
    if (statusFrames_ > 0) --statusFrames_;

    const EditedLevel::Entry* selected = Selected();
    hoveredPart_ = handles_.dragging() || !InView(mouse_) ? TransformHandles::Part::None
                                                          : HandlePart(handles_, camera_, selected, mouse_);
    // The background list lies over the scene but under the ImGui windows, so marks and handles
    // never cover a panel.
    DrawOverlays(*ImGui::GetBackgroundDrawList());
    RenderFrame& frame = scene.FillView(camera_.View(), camera_.Projection());
    // The editor's own sky, calm behind whatever the level is made of.
    frame.skybox = RenderFrame::Skybox{{0.12f, 0.16f, 0.24f, 1.0f}, {0.42f, 0.48f, 0.56f, 1.0f}, {0.1f, 0.11f, 0.13f, 1.0f}};
    if (showGrid_) AddGrid(frame);
    return frame;
}

void LevelEditor::DrawMenu() {
    if (!ImGui::BeginMainMenuBar()) return;
    if (ImGui::BeginMenu("File")) {
        // Postponed like the edits below, so the level does not change while this frame's panels
        // are still being drawn from it.
        if (ImGui::MenuItem("Save", "Ctrl+S")) later_ = [this] { Save(); };
        if (ImGui::MenuItem("Play the level", "F5")) request_ = Request::Play;
        ImGui::Separator();
        if (ImGui::MenuItem("Quit", "Ctrl+Q")) AskToQuit();
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Edit")) {
        const std::string undo = level_->CanUndo() ? "Undo " + level_->UndoName() : "Undo";
        const std::string redo = level_->CanRedo() ? "Redo " + level_->RedoName() : "Redo";
        if (ImGui::MenuItem(undo.c_str(), "Ctrl+Z", false, level_->CanUndo())) later_ = [this] { Undo(); };
        if (ImGui::MenuItem(redo.c_str(), "Ctrl+Shift+Z", false, level_->CanRedo())) later_ = [this] { Redo(); };
        ImGui::Separator();
        const EditedLevel::Entry* entry = Selected();
        const bool own = entry && entry->source.inner.empty() && entry->source.desc != PrefabDocument::Root();
        if (ImGui::MenuItem("Duplicate", "Ctrl+D", false, own)) later_ = [this] { Duplicate(); };
        if (ImGui::MenuItem("Delete", "Del", false, own)) later_ = [this] { Remove(); };
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("View")) {
        if (ImGui::MenuItem("Frame the selection", "F", false, Selected() != nullptr)) FrameSelected();
        if (ImGui::MenuItem("Frame the level", "Home")) FrameLevel();
        ImGui::MenuItem("Grid", nullptr, &showGrid_);
        ImGui::EndMenu();
    }
    if (ImGui::BeginMenu("Handles")) {
        if (ImGui::MenuItem("Move", "W", handles_.mode == TransformHandles::Mode::Move))
            handles_.mode = TransformHandles::Mode::Move;
        if (ImGui::MenuItem("Rotate", "E", handles_.mode == TransformHandles::Mode::Rotate))
            handles_.mode = TransformHandles::Mode::Rotate;
        if (ImGui::MenuItem("Scale", "R", handles_.mode == TransformHandles::Mode::Scale))
            handles_.mode = TransformHandles::Mode::Scale;
        ImGui::Separator();
        ImGui::TextDisabled("Hold Ctrl while dragging to snap");
        // These three steps are exact in binary, which is why comparing floats with == is enough
        // for the tick. The label cuts the six decimals of to_string to two: 0.250000 becomes
        // 0.25.
        for (const float step : {0.25f, 0.5f, 1.0f}) {
            const std::string label = "Grid step " + std::to_string(step).substr(0, 4) + " m";
            if (ImGui::MenuItem(label.c_str(), nullptr, handles_.gridStep == step)) handles_.gridStep = step;
        }
        ImGui::EndMenu();
    }
    // What is open and whether it is saved, at the bar's right end.
    const std::string state = level_->Unsaved() ? "unsaved changes" : "saved";
    const std::string where = title_ + "   " + level_->file() + "   ";
    // Measured first, as the text is set against the right edge: the cursor starts at the bar's
    // width less the text and a margin of 16 pixels.
    const float width = ImGui::CalcTextSize((where + state).c_str()).x + 16.0f;
    ImGui::SetCursorPosX(ImGui::GetWindowWidth() - width);
    ImGui::TextColored(kQuiet, "%s", where.c_str());
    ImGui::SameLine(0.0f, 0.0f);
    ImGui::TextColored(level_->Unsaved() ? kWarning : kGood, "%s", state.c_str());
    ImGui::EndMainMenuBar();
}

// Draws a tree from a flat list in which each object is followed by its descendants, one depth
// further in. With depths 0, 1, 2, 1 and all rows open, the last row pops one level, from 2 back
// to 1, before it is drawn.
void LevelEditor::DrawList(const EditorCamera::Rect& area) {
    FixedWindow("Level", area);
    const std::vector<EditedLevel::Entry>& entries = level_->entries();
    const EditedLevel::Entry* selected = Selected();
    int open = 0;         // tree levels pushed
    int hiddenBelow = -1; // a closed node's depth, whose descendants are skipped
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const EditedLevel::Entry& entry = entries[i];
        // If a row of depth 1 is closed, rows of depth 2 and more are passed over until one of
        // depth 1 or less comes, which resets the mark on the next line.
        if (hiddenBelow >= 0 && entry.depth > hiddenBelow) continue;
        hiddenBelow = -1;
        while (open > entry.depth) {
            ImGui::TreePop();
            --open;
        }
        // The next row being deeper is what makes this one a parent. A leaf is drawn without a
        // tree push, so only a parent may count towards open.
        const bool parent = i + 1 < entries.size() && entries[i + 1].depth > entry.depth;
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
        if (!parent) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
        if (&entry == selected) flags |= ImGuiTreeNodeFlags_Selected;
        // The level's own groups stand open; what a prefab brings along stays folded until asked for.
        if (entry.source.inner.empty() && !level_->document().IsInstance(entry.source.desc))
            flags |= ImGuiTreeNodeFlags_DefaultOpen;
        // The slash keeps names apart: "Wall" is not taken for a parent of "Wall 2/Lamp", though
        // the text starts the same.
        if (revealSelection_ && selected && parent && selected->where.starts_with(entry.where + "/"))
            ImGui::SetNextItemOpen(true);
        const auto problems = level_->ProblemsOf(entry);
        const bool error = std::any_of(problems.begin(), problems.end(), [](const auto* p) { return p->error; });
        if (!problems.empty()) ImGui::PushStyleColor(ImGuiCol_Text, error ? kError : kWarning);
        else if (!entry.source.inner.empty()) ImGui::PushStyleColor(ImGuiCol_Text, kQuiet);
        const std::string name = entry.object ? entry.object->name() : std::string("?");
        // The row's index is its identity for ImGui, so two objects of the same name do not clash,
        // and a label that gains "(!)" does not fold its node.
        const bool expanded = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)), flags, "%s%s",
                                                name.c_str(), problems.empty() ? "" : "  (!)");
        // The condition must match the two pushes above exactly, or ImGui's colour stack goes out
        // of balance.
        if (!problems.empty() || !entry.source.inner.empty()) ImGui::PopStyleColor();
        // A click on the arrow only folds or unfolds the row and leaves the selection alone.
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) Select(entry.source, false);
        if (!problems.empty() && ImGui::IsItemHovered()) {
            std::string text;
            // Drops the text up to the first ": ", as the row already shows which object is meant,
            // and puts one problem on a line.
            for (const auto* p : problems) text += (text.empty() ? "" : "\n") + p->line.substr(p->line.find(": ") + 2);
            ImGui::SetTooltip("%s", text.c_str());
        }
        if (&entry == selected && revealSelection_) ImGui::SetScrollHereY();
        if (parent) {
            if (expanded)
                ++open;
            else
                hiddenBelow = entry.depth;
        }
    }
    while (open-- > 0) ImGui::TreePop();
    // Revealing lasts for one pass. If it stayed set, the parents would be forced open on every
    // frame and the designer could neither fold them nor scroll away.
    revealSelection_ = false;
    ImGui::End();
}

void LevelEditor::DrawPalette(const EditorCamera::Rect& area) {
    FixedWindow("Prefabs", area);
    ImGui::TextDisabled("Click one to place it; it stays picked to drag");
    std::string folder;
    for (const std::string& prefab : prefabs_) {
        // Each path starts with the prefabs folder, so there is always a slash to cut at. A
        // heading is drawn whenever the folder differs from that of the row before.
        const std::string in = prefab.substr(0, prefab.rfind('/'));
        if (in != folder) {
            folder = in;
            ImGui::TextColored(kQuiet, "%s", folder.c_str());
        }
        // The full path is the identity, as two folders may hold prefabs of the same name.
        ImGui::PushID(prefab.c_str());
        ImGui::Indent(10.0f);
        if (ImGui::Selectable(PrefabDocument::NameOf(prefab).c_str())) later_ = [this, prefab] { Place(prefab); };
        ImGui::Unindent(10.0f);
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s\nPlaced into the selected group, beside the selected object, or mid-view",
                              prefab.c_str());
        ImGui::PopID();
    }
    ImGui::End();
}

void LevelEditor::DrawInspector(const EditorCamera::Rect& area) {
    FixedWindow("Inspector", area);
    // Tests selected_ and not Selected(), so the fields are still drawn for a source whose object
    // is not in the built level.
    if (selected_) fields_.Draw(*level_, *selected_);
    else ImGui::TextDisabled("Click an object in the view or the list to inspect it.");
    ImGui::End();
}

void LevelEditor::DrawProblems(const EditorCamera::Rect& area) {
    const std::vector<EditedLevel::Problem>& problems = level_->problems();
    const auto errors = std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.error; });
    const auto count = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    // ImGui takes a window's identity from what follows ###, so the panel stays the same window
    // while its counts change. Three problems with one error read "1 error, 2 warnings, validate
    // refuses the tree".
    const std::string title =
        problems.empty()
            ? std::string("Problems: none, validate passes###problems")
            : "Problems: " + count(static_cast<std::size_t>(errors), "error") + ", " +
                  count(problems.size() - static_cast<std::size_t>(errors), "warning") +
                  (errors > 0 ? ", validate refuses the tree###problems" : ", validate passes###problems");
    FixedWindow(title.c_str(), area);
    if (statusFrames_ > 0) ImGui::TextColored(statusBad_ ? kError : kGood, "%s", status_.c_str());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const EditedLevel::Problem& problem = problems[i];
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushStyleColor(ImGuiCol_Text, problem.error ? kError : kWarning);
        if (ImGui::Selectable(problem.line.c_str())) {
            // Looks for the entry that owns the clicked problem by comparing addresses, which
            // works because ProblemsOf returns pointers into this same list. A problem no entry
            // owns changes nothing; if several own it, the last one is selected.
            for (const EditedLevel::Entry& entry : level_->entries())
                for (const EditedLevel::Problem* mine : level_->ProblemsOf(entry))
                    if (mine == &problem) {
                        Select(entry.source, true);
                        later_ = [this] { FrameSelected(); };
                    }
        }
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
    ImGui::End();
}

void LevelEditor::DrawToolbar() {
    const EditorCamera::Rect& view = camera_.view();
    ImGui::SetNextWindowPos({view.min.x + 8.0f, view.min.y + 8.0f});
    ImGui::SetNextWindowBgAlpha(0.7f);
    ImGui::Begin("##tools", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing);
    const auto mode = [this](const char* label, TransformHandles::Mode m) {
        // Read before the button, since a click changes the mode: push and pop must see the same
        // answer or the colour stack goes out of balance.
        const bool on = handles_.mode == m;
        if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        if (ImGui::Button(label)) handles_.mode = m;
        if (on) ImGui::PopStyleColor();
        ImGui::SameLine();
    };
    mode("Move (W)", TransformHandles::Mode::Move);
    mode("Rotate (E)", TransformHandles::Mode::Rotate);
    mode("Scale (R)", TransformHandles::Mode::Scale);
    ImGui::TextDisabled("Ctrl: snap %.2g m", handles_.gridStep);
    ImGui::SameLine();
    if (ImGui::Button("Play (F5)")) request_ = Request::Play;
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // Kept for InView, so a click on a button does not also pick the object behind it. The size is
    // read after the contents, as the window fits itself to them.
    toolbar_ = {{at.x, at.y}, {at.x + size.x, at.y + size.y}};
    ImGui::End();

    // The pivot {0, 1} puts the window's lower left corner at this point, so it grows upwards and
    // stays inside the view. It takes no input, so clicks there reach the scene.
    ImGui::SetNextWindowPos({view.min.x + 8.0f, view.max.y - 8.0f}, 0, {0.0f, 1.0f});
    ImGui::SetNextWindowBgAlpha(0.45f);
    ImGui::Begin("##help", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::TextColored(kQuiet, "Click: pick   Right-drag: orbit   Middle-drag: pan   Wheel: zoom   F: frame");
    ImGui::End();
}

void LevelEditor::DrawQuitQuestion() {
    // Opened here and not where quitting is asked for, because ImGui ties a popup to the identity
    // stack at the call: opened inside a menu, it would not be found by the BeginPopupModal below.
    if (askQuit_) {
        ImGui::OpenPopup("Unsaved changes");
        askQuit_ = false;
    }
    if (!ImGui::BeginPopupModal("Unsaved changes", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    ImGui::Text("%s has changes that are not saved.", level_->file().c_str());
    if (ImGui::Button("Save and quit")) {
        Save();
        // A save that failed leaves the level unsaved, so the editor stays open and the reason
        // shows in the problems panel.
        if (!level_->Unsaved()) request_ = Request::Quit;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Quit without saving")) {
        request_ = Request::Quit;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Keep editing")) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
}

// Numbers the corners by three bits, for x, y and z, where a set bit takes the high side: corner 5
// is 101 in binary, so high x, low y, high z.
void LevelEditor::DrawBox(ImDrawList& draw, const Bounds& box, unsigned colour, float thickness) const {
    const Vector3 lo = box.min(), hi = box.max();
    std::array<std::optional<glm::vec2>, 8> corners;
    for (int c = 0; c < 8; ++c)
        corners[c] = camera_.ToWindow({c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z});
    for (int a = 0; a < 8; ++a)
        for (const int bit : {1, 2, 4}) {
            // Joins each corner to those with one more bit set, which gives each of the 12 edges
            // once: corner 0 goes to 1, 2 and 4, corner 7 to none. An edge with an end that has no
            // place in the window is left out.
            const int b = a | bit;
            if (b == a || !corners[a] || !corners[b]) continue;
            draw.AddLine({corners[a]->x, corners[a]->y}, {corners[b]->x, corners[b]->y}, colour, thickness);
        }
}

void LevelEditor::DrawOverlays(ImDrawList& draw) {
    const EditorCamera::Rect& view = camera_.view();
    // Boxes and labels may reach past the view; clipping keeps them out of the strips around it.
    // Each push needs the pop at the end.
    draw.PushClipRect({view.min.x, view.min.y}, {view.max.x, view.max.y});
    // The objects the checks name carry a mark with what is wrong, where the designer looks.
    for (const EditedLevel::Entry& entry : level_->entries()) {
        const auto problems = level_->ProblemsOf(entry);
        // The root, which is the first entry, gets no mark, since its box spans the level and the
        // mark would float above no object in particular. An entry without an object or bounds has
        // no place to carry one.
        Bounds box;
        if (problems.empty() || !entry.object || &entry == &level_->entries().front() ||
            !picker_.WorldBounds(*entry.object, box))
            continue;
        const auto at = camera_.ToWindow({box.center.x, box.max().y, box.center.z});
        if (!at) continue;
        const bool error = std::any_of(problems.begin(), problems.end(), [](const auto* p) { return p->error; });
        const ImU32 colour = error ? IM_COL32(235, 80, 70, 255) : IM_COL32(240, 190, 50, 255);
        const ImVec2 mark{at->x, at->y - 14.0f};
        draw.AddCircleFilled(mark, 9.0f, colour);
        draw.AddText({mark.x - 2.5f, mark.y - 7.5f}, IM_COL32(20, 20, 20, 255), "!");
        // As much of what is wrong as the view has room for beside the mark; the rest is in the panels.
        std::string text = problems.front()->line.substr(problems.front()->line.rfind(": ") + 2);
        // Leaves 12 pixels to the edge after the text's offset of 14. With the view ending at 1000
        // and the mark at 700 the room is 274, so the text runs from 714 to 988 at most and its
        // backing to 992.
        const float room = view.max.x - mark.x - 26.0f;
        if (ImGui::CalcTextSize(text.c_str()).x > room) {
            while (!text.empty() && ImGui::CalcTextSize((text + "...").c_str()).x > room) text.pop_back();
            text += "...";
        }
        const ImVec2 size = ImGui::CalcTextSize(text.c_str());
        const ImVec2 from{mark.x + 14.0f, mark.y - size.y * 0.5f};
        draw.AddRectFilled({from.x - 4.0f, from.y - 2.0f}, {from.x + size.x + 4.0f, from.y + size.y + 2.0f},
                           IM_COL32(20, 22, 28, 200), 3.0f);
        draw.AddText(from, colour, text.c_str());
    }
    const EditedLevel::Entry* selected = Selected();
    // Outlines what a click would select, so it follows the same order as PressInView: nothing is
    // outlined while a handle is under the mouse or being dragged.
    if (!handles_.dragging() && InView(mouse_) && hoveredPart_ == TransformHandles::Part::None &&
        !level_->entries().empty()) {
        const std::vector<const GameObject*> roots{level_->entries()[0].object.Get()};
        if (const GameObject* hit = picker_.Pick(camera_.RayThrough(mouse_), roots)) {
            for (const Transform* at = &hit->transform(); at; at = at->parent())
                if (const EditedLevel::Entry* entry = level_->Find(at->gameObject());
                    entry && entry->source.inner.empty()) {
                    Bounds box;
                    if (entry != selected && picker_.WorldBounds(*entry->object, box))
                        DrawBox(draw, box, IM_COL32(255, 255, 255, 120), 1.0f);
                    // Stops at the nearest object the file describes even when it is the selected
                    // one, which has its own outline; climbing on would light up its parent
                    // instead.
                    break;
                }
        }
    }
    // Drawn last, so the selection's box and handles lie over the marks and the hover outline.
    if (selected) {
        Bounds box;
        if (picker_.WorldBounds(*selected->object, box)) DrawBox(draw, box, IM_COL32(255, 170, 40, 255), 2.0f);
        handles_.Draw(draw, camera_, selected->object->transform(), hoveredPart_);
    }
    draw.PopClipRect();
}

// Adds 61 lines each way, from -30 to 30, so 122 bars a frame.
void LevelEditor::AddGrid(RenderFrame& frame) const {
    // Thin flat bars a metre apart on the ground, hidden where something stands on them.
    for (int i = -static_cast<int>(kGridReach); i <= static_cast<int>(kGridReach); ++i) {
        const float at = static_cast<float>(i);
        // The remainder is 0 for negative multiples of five as well, so the stronger lines are
        // evenly spaced on both sides of the origin.
        const bool major = i % 5 == 0;
        const glm::vec4 colour = major ? glm::vec4(0.1f, 0.12f, 0.16f, 1.0f) : glm::vec4(0.2f, 0.22f, 0.26f, 1.0f);
        const float width = major ? 0.04f : 0.02f;
        for (const bool alongZ : {true, false}) {
            RenderFrame::MeshDraw& bar = frame.meshes.emplace_back();
            bar.mesh = PrimitiveMesh::Kind::Cube;
            bar.color = colour;
            bar.model = glm::mat4(1.0f);
            // The last column of the matrix is the position and the diagonal the scale. A line
            // along z is set at its x and stretched over 60 m in z; the other direction swaps the
            // two. The small height keeps the bars from flickering against a floor at y = 0.
            bar.model[3] = glm::vec4(alongZ ? at : 0.0f, 0.004f, alongZ ? 0.0f : at, 1.0f);
            bar.model[0][0] = alongZ ? width : 2.0f * kGridReach;
            bar.model[1][1] = 0.004f;
            bar.model[2][2] = alongZ ? 2.0f * kGridReach : width;
        }
    }
}

} // namespace ember
